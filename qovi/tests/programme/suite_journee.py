"""A short arbiter day on the desktop manager as built, every step from the menus, the card and the keys:
a tournament created with a typed date, three players typed on the card, round 1 paired by the configured
engine, a result from the keypad, a player found by name, the pairings copied, round 2, the standings."""

import os
import time
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
JOUEURS = [("DUPONT", "Jean", "M - Masculin", "12/05/1980", 1800),
           ("MARTIN", "Claire", "F - Féminin", "03/11/1990", 1750),
           ("ROBERT", "Hugo", "M - Masculin", "21/02/2001", 1700)]
ELO_PAR_DEFAUT = "1399"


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

    def creer_tournoi(self):
        b, qovi = self.bureau, self.qovi
        qovi.menu("Fichier", "Nouveau Tournoi...")
        creation = qovi.fenetre("Création d'un Tournoi")
        for libelle, valeur in (("Nom", "Open de la journée"), ("Lieu", "Quimper"), ("Date de début", "07/03/2026"),
                                ("Date de fin", "08/03/2026")):
            b.cliquer_element(pilote.champ_apres(creation, libelle))
            b.touches("ctrl+a")
            b.taper(valeur)
        b.touches("Tab")
        b.capturer("nouveau_tournoi")
        b.cliquer_element(pilote.bouton(creation, "Enregistrer"))
        jusqu_a(lambda: next(pilote.trouver(qovi.app(), roles=("file chooser",)), None), 10,
                message="choix du fichier", bureau=b, nom="choix")
        b.touches("ctrl+a")
        b.taper(self.chemin)
        b.touches("Return")
        jusqu_a(lambda: os.path.exists(self.chemin), 20, message="tournoi créé", bureau=b, nom="creation")
        jusqu_a(lambda: "Joueurs" in qovi.textes("^Qovi"), 20, message="l'onglet du tournoi", bureau=b,
                nom="onglet")
        b.capturer("tournoi_cree")

    def donner_le_clavier(self, champ):
        """Clicked until it has the keyboard: the tooltip of the field above may lie over it."""
        def clic():
            self.bureau.cliquer_element(champ)
            time.sleep(0.3)
            return champ.get_state_set().contains(pilote.Atspi.StateType.FOCUSED)
        jusqu_a(clic, 10, pas=0.5, message="le champ a le clavier", bureau=self.bureau, nom="focus")

    def inscrire(self, nom, prenom, sexe, naissance, elo):
        """The card of "Nouveau joueur" (F5) filled field by field with the mouse and keys, Enter registers."""
        b, qovi = self.bureau, self.qovi
        avant = len(self.joueurs())
        champ = lambda libelle: jusqu_a(lambda: pilote.champ_apres(qovi.app(), libelle), 10,
                                         message="champ %s" % libelle, bureau=b, nom="fiche")
        for libelle, valeur in (("Nom :", nom), ("Prénom :", prenom), ("Né le :", naissance)):
            self.donner_le_clavier(champ(libelle))
            b.taper(valeur)
        b.cliquer_element(champ("Sexe :"))
        b.cliquer_element(jusqu_a(lambda: next(pilote.trouver(qovi.app(), roles=("menu item",), nom_exact=sexe),
                                               None), 5, message="choix du sexe", bureau=b, nom="sexe"))
        time.sleep(0.3)
        classement = jusqu_a(lambda: next((e for e in pilote.trouver(qovi.app(), roles=("text",))
                                           if pilote.texte(e) == ELO_PAR_DEFAUT), None), 5,
                             message="case Elo", bureau=b, nom="elo")
        b.cliquer_element(classement)
        b.touches("ctrl+a")
        b.taper(str(elo))
        b.capturer("fiche_" + nom.lower())
        b.touches("Return")
        jusqu_a(lambda: len(self.joueurs()) == avant + 1, 10, message="%s inscrit" % nom, bureau=b, nom="inscription")
        time.sleep(0.5)  # the card is emptied for the next player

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

        # Round 1 by the built-in engine: the strongest player's colour asked first.
        self.apparier()
        couleur = qovi.fenetre("Appariement de la ronde 1")
        b.capturer("couleur_ronde_1")
        b.cliquer_element(pilote.bouton(couleur, "Blanc"))
        jusqu_a(lambda: self.ronde(1)["DUPONT"][1] != 0, 30, message="ronde 1 appariée", bureau=b, nom="ronde_1")
        r1 = self.ronde(1)
        self.assertEqual((r1["DUPONT"][:2], r1["MARTIN"][:2]), (("B", 3), ("N", 2)))
        self.assertEqual(r1["ROBERT"][1], 1, "l'exempt")
        self.premiere_table()  # the tables list shown
        b.capturer("ronde_1_appariee")

        # Table 1 selected, "1" of the keypad: white wins.
        b.cliquer(*self.premiere_table())
        time.sleep(0.5)
        b.touches("KP_1")
        jusqu_a(lambda: self.ronde(1)["DUPONT"][2] == 3, 10, message="résultat enregistré", bureau=b,
                nom="resultat")
        self.assertEqual(self.ronde(1)["MARTIN"][2], 1)
        b.capturer("resultat_table_1")

        # Found by name: the table of the player is selected, Ctrl+C copies it as it is shown.
        b.activer(principale)
        b.touches("F4")
        b.taper("mar")
        b.touches("Return")
        time.sleep(1)
        b.capturer("chercher_martin")
        b.touches("ctrl+c")
        jusqu_a(lambda: "MARTIN Claire" in b.presse_papiers(), 10, message="la table copiée", bureau=b,
                nom="copie")
        self.assertEqual(b.presse_papiers().strip().split("\t"), ["1", "0", "DUPONT Jean", "1-0", "MARTIN Claire", "0"])
        b.touches("Escape")

        # Round 2: the next round shown, then paired.
        b.cliquer_element(pilote.bouton(qovi.app(), ">"))
        time.sleep(1)
        self.apparier()
        jusqu_a(lambda: self.ronde(2)["DUPONT"][1] != 0, 30, message="ronde 2 appariée", bureau=b, nom="ronde_2")
        r2 = self.ronde(2)
        self.assertEqual(sorted(v[1] for k, v in r2.items() if k != "EXEMPT"), [1, 2, 4])
        self.assertEqual(r2["DUPONT"][1], 4, "DUPONT contre ROBERT, MARTIN exempte")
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
