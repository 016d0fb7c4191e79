"""A short arbiter day on the desktop manager as built, every step from the menus, the card and the keys:
a tournament created with a typed date, three players typed on the card, a registration file imported into
it, round 1 paired by the configured engine, results from the keypad, a player found by name, the pairings
copied, round 2, the standings."""

import os
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
JOUEURS = [("DUPONT", "Jean", "M - Masculin", "12/05/1980", 1800),
           ("MARTIN", "Claire", "F - Féminin", "03/11/1990", 1750),
           ("ROBERT", "Hugo", "M - Masculin", "21/02/2001", 1700)]
ELO_PAR_DEFAUT = "1399"
# One new player and one already typed on the card, for the tournament of short name "open".
INSCRIPTIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "donnees", "inscriptions.csv")


@unittest.skipUnless(QOVI, "QOVI_PROGRAMME : le programme construit")
class Journee(unittest.TestCase):
    def setUp(self):
        self.bureau = Bureau("qovi_journee").__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)

    def joueurs(self):
        return pilote.sqlite(self.chemin, "SELECT Nom, Prenom, Sexe, NeLe, Elo FROM JOUEUR WHERE Ref > 1 ORDER BY Ref")

    def ronde(self, n):
        colonnes = "Rd%02dCl, Rd%02dAdv, Rd%02dRes" % (n, n, n)
        return {r[0]: r[1:] for r in pilote.sqlite(self.chemin, "SELECT Nom, %s FROM JOUEUR" % colonnes)}

    def appariee(self, n):
        """Every player of the file with an opponent (or the bye) in round `n`: the file is read while the
        program writes it, one player at a time."""
        return all(adversaire for nom, (_, adversaire, _) in self.ronde(n).items() if nom != "EXEMPT")

    def creer_tournoi(self):
        b, qovi = self.bureau, self.qovi
        qovi.menu("Fichier", "Nouveau Tournoi...")
        creation = qovi.fenetre("Création d'un Tournoi")
        b.remplir(creation, (("Nom", "Open de la journée"), ("Lieu", "Quimper"), ("Date de début", "07/03/2026"),
                             ("Date de fin", "08/03/2026")))
        b.touches("Tab")
        b.capturer("nouveau_tournoi")
        b.cliquer_element(pilote.bouton(creation, "Enregistrer"))
        qovi.choisir_fichier(self.chemin)
        jusqu_a(lambda: os.path.exists(self.chemin), 20, message="tournoi créé", bureau=b, nom="creation")
        jusqu_a(lambda: "Joueurs" in qovi.textes("^Qovi"), 20, message="l'onglet du tournoi", bureau=b,
                nom="onglet")
        b.capturer("tournoi_cree")

    def inscrire(self, nom, prenom, sexe, naissance, elo):
        """The card of "Nouveau joueur" (F5) filled field by field with the mouse and keys, Enter registers."""
        b, qovi = self.bureau, self.qovi
        avant = len(self.joueurs())
        champ = lambda libelle: jusqu_a(lambda: pilote.champ_apres(qovi.app(), libelle), 10,
                                         message="champ %s" % libelle, bureau=b, nom="fiche")
        qovi.remplir_nouvelle_fiche(nom, prenom, naissance, sexe)
        classement = jusqu_a(lambda: next((e for e in pilote.trouver(qovi.app(), roles=("text",))
                                           if pilote.texte(e) == ELO_PAR_DEFAUT), None), 5,
                             message="case Elo", bureau=b, nom="elo")
        b.cliquer_element(classement)
        b.touches("ctrl+a")
        b.taper(str(elo))
        b.capturer("fiche_" + nom.lower())
        b.touches("Return")
        jusqu_a(lambda: len(self.joueurs()) == avant + 1, 10, message="%s inscrit" % nom, bureau=b, nom="inscription")
        jusqu_a(lambda: pilote.texte(champ("Nom :")) == "", message="la fiche vidée pour le suivant", bureau=b,
                nom="fiche")

    def importer_inscriptions(self):
        """Événement > Importer des inscriptions... for the event of the tournament's folder: the waiting-list
        file under the name proposed, the registration file typed in the file dialog, the columns as guessed,
        no federation base to identify the lines in."""
        b, qovi = self.bureau, self.qovi
        with open(os.path.join(os.path.dirname(self.chemin), "event.xni"), "w", encoding="utf-8") as f:
            f.write("[event]\nname = Journée de Quimper\ntournois = [\n    - open;journee.dade;;_;1\n]\n")
        qovi.menu("Événement", "Importer des inscriptions...")
        attente = qovi.fenetre("Créer le fichier d'attente")
        b.capturer("import_fichier_d_attente")
        b.cliquer_element(pilote.bouton(attente, "Valider"))
        self.qovi.choisir_fichier(INSCRIPTIONS)
        colonnes = qovi.fenetre("Importer des inscriptions : colonnes")
        b.capturer("import_colonnes")
        b.cliquer_element(pilote.bouton(colonnes, "Valider"))
        sans_base = self.boite("Base FFE indisponible")
        b.capturer("import_sans_base")
        # The players it names go into their tournament: the question must not say they wait.
        self.assertIn("dans leur tournoi s'il est donné", " ".join(pilote.textes(sans_base)))
        b.cliquer_element(pilote.bouton(sans_base, "Oui"))
        verification = self.boite("Seulement les lignes à vérifier")
        b.capturer("import_verification")
        self.assertIn("déjà inscrits : 1 · open : 1", " ".join(pilote.textes(verification)))
        b.cliquer_element(pilote.bouton(verification, "Importer"))
        rapport = self.boite("inscrits dans open")
        b.capturer("import_rapport")
        self.assertIn("inscrits dans open : 1\nrattachés à un inscrit : 1", pilote.textes(rapport))
        b.cliquer_element(pilote.bouton(rapport, "Valider"))
        # The waiting list, opened by the import, is the tab shown: back to the tournament from the menu.
        # The command selects the tab as it runs, before the program reads the next click.
        qovi.menu("Fenêtres", "1 journee")

    def boite(self, morceau, delai=20):
        return pilote.fenetre_montrant(self.qovi, morceau, self.bureau, delai)

    def premiere_table(self):
        """The middle of the first row of the tables list: the list (drawn by the program) holds no accessible
        rows; its panel is the one that ends with the "SR" line."""
        sr = jusqu_a(lambda: next(pilote.trouver(self.qovi.app(), roles=("label",), motif=r"^SR :"), None), 10,
                     message="la liste des tables", bureau=self.bureau, nom="tables")
        x, y, l, h = pilote.etendue(sr.get_parent().get_parent())
        return x + l / 2, y + 35

    def apparier(self):
        self.qovi.menu("Tournoi", "Apparier")

    def test_journee_d_arbitre(self):
        b = self.bureau
        self.chemin = os.path.join(b.env["HOME"], "journee.dade")
        self.qovi = qovi = Programme(b, QOVI)
        principale = b.attendre_fenetre(r"^Qovi(?! - Reprendre)")
        b.dimensionner(principale)
        b.capturer("demarrage")

        self.creer_tournoi()
        dates = dict(pilote.sqlite(self.chemin, "SELECT Variable, [Value] FROM INFO WHERE Variable LIKE 'Date%'"))
        self.assertIn(dates["DateDebut"], ("07/03/2026", "2026-03-07"))
        self.assertIn(dates["DateFin"], ("08/03/2026", "2026-03-08"))

        b.activer(principale)
        b.touches("F5")
        jusqu_a(lambda: pilote.bouton(qovi.app(), "Inscrire"), 10, message="la fiche du nouveau joueur", bureau=b,
                nom="fiche")
        for joueur in JOUEURS:
            self.inscrire(*joueur)
        self.assertEqual(self.joueurs(), [(n, p, s[0], "%s-%s-%s 00:00:00" % tuple(reversed(d.split("/"))), e)
                                          for n, p, s, d, e in JOUEURS])
        b.capturer("joueurs_inscrits")

        self.importer_inscriptions()
        joueurs = self.joueurs()
        self.assertEqual([j[:2] for j in joueurs], [(n, p) for n, p, *_ in JOUEURS] + [("LEROY", "Anne")],
                         "le nouveau joueur ajouté, DUPONT rattaché à sa fiche et pas inscrit deux fois")
        self.assertEqual(joueurs[-1][2:4], ("F", "1995-06-14 00:00:00"))
        self.assertEqual(joueurs[0], (lambda n, p, s, d, e: (n, p, s[0], "1980-05-12 00:00:00", e))(*JOUEURS[0]))
        b.capturer("inscriptions_importees")

        # Round 1 by the built-in engine: the strongest player's colour asked first.
        self.apparier()
        couleur = qovi.fenetre("Appariement de la ronde 1")
        b.capturer("couleur_ronde_1")
        b.cliquer_element(pilote.bouton(couleur, "Blanc"))
        jusqu_a(lambda: self.appariee(1), message="ronde 1 appariée", bureau=b, nom="ronde_1")
        r1 = self.ronde(1)
        self.assertEqual({n: r1[n][:2] for n in ("DUPONT", "ROBERT", "LEROY", "MARTIN")},
                         {"DUPONT": ("B", 4), "ROBERT": ("N", 2), "LEROY": ("B", 3), "MARTIN": ("N", 5)})
        self.premiere_table()  # the tables list shown
        b.capturer("ronde_1_appariee")

        # Table 1 selected, "1" of the keypad: white wins; the next table is selected, "3": a draw.
        b.cliquer(*self.premiere_table())
        b.copier(lambda t: "DUPONT" in t, "la table 1 choisie")
        b.touches("KP_1")
        jusqu_a(lambda: self.ronde(1)["DUPONT"][2] == 3, 10, message="résultat enregistré", bureau=b,
                nom="resultat")
        self.assertEqual(self.ronde(1)["ROBERT"][2], 1)
        b.copier(lambda t: "LEROY" in t, "la table suivante choisie")
        b.touches("KP_3")
        jusqu_a(lambda: self.ronde(1)["LEROY"][2] != 0, 10, message="nulle enregistrée", bureau=b,
                nom="resultat")
        self.assertEqual(self.ronde(1)["LEROY"][2], self.ronde(1)["MARTIN"][2])
        b.capturer("resultats_ronde_1")

        # Found by name: the table of the player is selected, Ctrl+C copies it as it is shown.
        b.activer(principale)
        b.touches("F4")
        b.taper("rob")
        b.touches("Return")
        b.copier(lambda t: "ROBERT Hugo" in t, "la table copiée")
        b.capturer("chercher_robert")
        self.assertEqual(b.presse_papiers().strip().split("\t"), ["1", "0", "DUPONT Jean", "1-0", "ROBERT Hugo", "0"])
        b.touches("Escape")

        # Round 2: the next round shown, then paired.
        b.cliquer_element(pilote.bouton(qovi.app(), ">"))
        jusqu_a(lambda: pilote.ronde_montree(qovi.app()) == 2, message="la ronde 2 montrée", bureau=b, nom="ronde_2")
        self.apparier()
        jusqu_a(lambda: self.appariee(2), message="ronde 2 appariée", bureau=b, nom="ronde_2")
        r2 = self.ronde(2)
        self.assertEqual((r2["DUPONT"][1], r2["ROBERT"][1]), (3, 5), "DUPONT contre MARTIN, ROBERT contre LEROY")
        b.capturer("ronde_2_appariee")

        qovi.menu("Editions", "Classement")
        classement = os.path.join(b.env["HOME"], "out", "journee_Cl.htm")
        jusqu_a(lambda: os.path.exists(classement), 20, message="le classement", bureau=b, nom="classement")
        with open(classement, encoding="utf-8", errors="replace") as f:
            page = f.read()
        self.assertLess(page.index("DUPONT"), page.index("MARTIN"))
        b.capturer("classement")


if __name__ == "__main__":
    unittest.main()
