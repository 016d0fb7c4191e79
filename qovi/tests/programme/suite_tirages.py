"""The random draw of the desktop manager as built: a player validated, then his club changed in the file by
another program while the draw window is open; "État des tirages" prints the club the file holds now."""

import os
import shutil
import sqlite3
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
MODELE = os.environ.get("QOVI_MODELE_VIERGE", "")


@unittest.skipUnless(QOVI and MODELE, "le programme construit et le tournoi vierge")
class EtatDesTirages(unittest.TestCase):
    def setUp(self):
        self.bureau = b = Bureau("qovi_tirages").__enter__()
        self.addCleanup(b.__exit__, None, None, None)
        self.chemin = os.path.join(b.dossier, "A.dade")
        shutil.copyfile(MODELE, self.chemin)
        with sqlite3.connect(self.chemin) as base:
            base.execute("INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo, Club) VALUES (2, 'TIRE', 'Seul', 1800, "
                         "'Club Ancien')")
        self.ouvertures = b.noter_ouvertures()

    def editions_ouvertes(self):
        if not os.path.exists(self.ouvertures):
            return []
        with open(self.ouvertures, encoding="utf-8") as f:
            return [l.strip() for l in f if l.strip().endswith(".htm")]

    def test_le_club_ecrit_par_un_autre_programme(self):
        b = self.bureau
        qovi = Programme(b, QOVI, self.chemin)
        b.dimensionner(b.attendre_fenetre(r"^Qovi(?! - Reprendre)"))
        jusqu_a(lambda: "Joueurs" in qovi.textes("^Qovi"), message="l'onglet du tournoi", bureau=b, nom="onglet")
        qovi.menu("Outils", "Tirage au sort...")
        fenetre = qovi.fenetre("Tirage au sort")
        presents = next(pilote.trouver(fenetre, roles=("check box",), motif="^Seulement"), None)
        self.assertIsNotNone(presents, "la case des joueurs présents")
        b.cliquer_element(presents)
        b.cliquer_element(pilote.bouton(fenetre, "Tirer au sort"))
        jusqu_a(lambda: "TIRE" in " ".join(pilote.textes(fenetre)), message="le joueur tiré", bureau=b,
                nom="tire")
        b.cliquer_element(pilote.bouton(fenetre, "Présent : valider"))
        jusqu_a(lambda: "1 joueur validé" in " ".join(pilote.textes(fenetre)), message="le joueur validé",
                bureau=b, nom="valide")

        with sqlite3.connect(self.chemin) as base:
            base.execute("UPDATE JOUEUR SET Club = 'Club Nouveau' WHERE Ref = 2")
        avant = len(self.editions_ouvertes())
        b.cliquer_element(pilote.bouton(fenetre, "État des tirages"))
        edition = jusqu_a(lambda: self.editions_ouvertes()[avant:], message="l'état des tirages", bureau=b,
                          nom="edition")[0]
        b.capturer("etat_des_tirages")
        with open(edition, encoding="utf-8", errors="replace") as f:
            page = f.read()
        self.assertIn("TIRE", page)
        self.assertIn("Club Nouveau", page)
        self.assertNotIn("Club Ancien", page)


if __name__ == "__main__":
    unittest.main()
