"""What the desktop manager's start-up installs, seen on the program as built: the tool bar's name search
selecting the player and handing the list the keyboard, the list keys (Ctrl+C, Ctrl+A) on it, the
tournament type named on the Infos page, and the search field's tooltip left to a pointer that moves."""

import os
import shutil
import sqlite3
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
VIERGE = os.environ.get("QOVI_MODELE_VIERGE", "")
JOUEURS = [("DUPONT", "Jean", 1800), ("MARTIN", "Claire", 1750), ("ROBERT", "Hugo", 1700), ("SIMON", "Léa", 1650),
           ("GUÉRIN", "Maëlle", 1600)]


def creer_tournoi(chemin, genre, pairing):
    """A round robin of five players, written as the programs write a tournament file."""
    shutil.copyfile(VIERGE, chemin)
    with sqlite3.connect(chemin) as c:
        for variable, valeur in (("Nom", "Assemblage"), ("Genre", genre), ("Pairing", pairing), ("NbrRondes", "5")):
            c.execute("UPDATE INFO SET [Value] = ? WHERE Variable = ?", (valeur, variable))
        colonnes = [r[1] for r in c.execute("PRAGMA table_info(JOUEUR)")]
        exempt = dict(zip(colonnes, c.execute("SELECT * FROM JOUEUR WHERE Ref = 1").fetchone()))
        for i, (nom, prenom, elo) in enumerate(JOUEURS):
            ligne = {k: v for k, v in exempt.items() if k.startswith("Rd")}
            ligne.update({"Ref": i + 2, "Nom": nom, "Prenom": prenom, "Elo": elo, "Fide": "N", "Federation": "FRA"})
            c.execute("INSERT INTO JOUEUR (%s) VALUES (%s)" % (", ".join("[%s]" % k for k in ligne),
                                                              ", ".join("?" * len(ligne))), list(ligne.values()))


@unittest.skipUnless(QOVI and VIERGE, "QOVI_PROGRAMME et QOVI_MODELE_VIERGE : le programme construit")
class Assemblage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.bureau = Bureau("qovi_assemblage").__enter__()
        env = cls.bureau.env
        dossier = os.path.join(env["HOME"], "tournois")
        os.makedirs(dossier)
        cls.tournoi = os.path.join(dossier, "assemblage.dade")
        creer_tournoi(cls.tournoi, "ToutesRondes", "Standard")
        cls.qovi = Programme(cls.bureau, QOVI, cls.tournoi)
        try:
            cls.principale = cls.bureau.attendre_fenetre(r"^Qovi")
            jusqu_a(lambda: "Rondes" in cls.qovi.textes("^Qovi"), 30, message="l'onglet du tournoi",
                    bureau=cls.bureau, nom="ouverture")
        except Exception:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.qovi.arreter()
        cls.bureau.__exit__(None, None, None)

    def test_chercher_un_joueur_puis_copier(self):
        """F4, a letter typed: the list keeps MARTIN and ROBERT, ROBERT (the first whose name begins with
        it) is selected; Enter hands the list the keyboard, Ctrl+C copies him, Ctrl+A then Ctrl+C both."""
        b = self.bureau
        b.activer(self.principale)
        b.touches("F4")
        b.taper("r")
        b.touches("Return")
        b.copier(lambda t: "ROBERT" in t, "le joueur trouvé copié")
        b.capturer("recherche_r")
        self.assertNotIn("MARTIN", b.presse_papiers())
        b.touches("ctrl+a")
        b.copier(lambda t: "MARTIN" in t and "ROBERT" in t, "toute la liste copiée")
        self.assertNotIn("DUPONT", b.presse_papiers())
        b.capturer("liste_copiee")

    def test_chercher_sans_accents(self):
        """The search folds accents and case: "guerin" keeps GUÉRIN Maëlle alone in the list and selects
        her."""
        b = self.bureau
        b.activer(self.principale)
        b.touches("F4")
        b.taper("guerin")
        b.touches("Return")
        b.copier(lambda t: "GUÉRIN" in t, "GUÉRIN trouvée sans accent")
        b.capturer("recherche_sans_accent")
        b.touches("ctrl+a")
        b.copier(lambda t: "GUÉRIN" in t and "\n" not in t.strip(), "la liste réduite à GUÉRIN")
        self.assertNotIn("DUPONT", b.presse_papiers())

    def test_type_du_tournoi_sur_la_page_infos(self):
        b = self.bureau
        b.activer(self.principale)
        onglets = list(pilote.trouver(self.qovi.app(), roles=("page tab",)))
        self.assertTrue(onglets, "les onglets du tournoi")
        b.cliquer_element(onglets[0])  # Infos, the first page of the tab
        jusqu_a(lambda: any("Toute Ronde - Standard" in t for t in self.qovi.textes("^Qovi")), 10,
                message="le type du tournoi", bureau=b, nom="type_tournoi")
        self.assertFalse(any("ToutesRondes" in t for t in self.qovi.textes("^Qovi")))
        b.capturer("type_tournoi")



@unittest.skipUnless(QOVI, "QOVI_PROGRAMME : le programme construit")
class BulleDeLaRecherche(unittest.TestCase):
    def test_un_dialogue_ferme_sur_le_champ_n_y_laisse_pas_sa_bulle(self):
        """An event opened from its dialog while the pointer rests over a field of the tool bar ("Chercher un
        joueur", the players shown): the page drawn under the pointer shows no tooltip there; the tooltip comes
        once the pointer moves over the field."""
        champs = (("recherche", "le champ de recherche", ("text",), "Rechercher"),
                  ("filtre", "le choix des joueurs montrés", ("combo box",), "Tous les joueurs"))
        for court, quoi, roles, nom in champs:
            with self.subTest(champ=court):
                with Bureau("qovi_assemblage_bulle") as bureau:
                    self._bulle_apres_le_dialogue(bureau, court, quoi, roles, nom)

    def _bulle_apres_le_dialogue(self, b, court, quoi, roles, nom):
        from boite_noire.outils import creer_evenement

        evenement, _ = creer_evenement(os.path.join(b.dossier, "ev"), 2)
        qovi = Programme(b, QOVI)
        principale = b.attendre_fenetre(r"^Qovi")
        b.dimensionner(principale)
        champ = pilote.attendre_element(qovi.app(), quoi, b, roles=roles, nom_exact=nom)
        x, y, l, h = pilote.etendue(champ)
        qovi.menu("Événement", "Ouvrir un événement...")
        choix = lambda: next(pilote.trouver(qovi.app(), roles=("file chooser",)), None)
        jusqu_a(choix, message="le choix de l'événement", bureau=b, nom="bulle_choix")
        # The pointer brought to rest over the field while the dialog is open; the path given from the
        # keyboard only, until the dialog closes.
        b.x("xdotool", "mousemove", "--sync", str(x + l // 2), str(y + h // 2))

        def essai():
            b.touches("ctrl+l")
            qovi.taper_chemin(evenement)
            b.touches("Return")
            return pilote.peut_etre(lambda: choix() is None)

        jusqu_a(essai, message="le choix de l'événement fermé", bureau=b, nom="bulle_choix")
        jusqu_a(lambda: any("Open de test" in t for t in pilote.textes(qovi.app())), message="la page de l'événement",
                bureau=b, nom="bulle_evenement")
        bulle = pilote.peut_etre(lambda: pilote.bulles(b.env)[0])
        b.capturer("bulle_apres_le_dialogue_" + court)
        self.assertIsNone(bulle, "une infobulle sous le pointeur au repos sur " + quoi)
        pas = iter(range(10**6))

        def survoler():
            b.x("xdotool", "mousemove", "--sync", str(x + l // 2 + 1 + next(pas) % 3), str(y + h // 2))
            return pilote.peut_etre(lambda: pilote.bulles(b.env)[0])

        vues = jusqu_a(survoler, message="l'infobulle de " + quoi, bureau=b, nom="bulle_survol")
        b.capturer("bulle_au_survol_" + court)
        self.assertTrue(any(bx <= x + l and x <= bx + bl for bx, by, bl, bh in vues), (vues, (x, y, l, h)))

if __name__ == "__main__":
    unittest.main()
