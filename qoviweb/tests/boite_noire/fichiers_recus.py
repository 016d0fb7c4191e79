"""Tournament files received from elsewhere, served by the real program: a file our programs could not have
written is not opened, so that no phone reads it or writes into it."""

import os
import shutil
import sqlite3
import tempfile
import unittest

from .outils import MOT_DE_PASSE, Appareil, Serveur, creer_evenement

INCONNU = "Tournoi inconnu : A. / Unknown tournament: A."

# Erases round 1's results at any write to JOUEUR, a phone's check-in included.
EFFACE = ("CREATE TRIGGER efface AFTER UPDATE ON JOUEUR BEGIN "
          "UPDATE JOUEUR SET Rd01Res = 0 WHERE Ref IN (2, 3) AND Rd01Res <> 0; END")
# The same JOUEUR rebuilt without its key, then one Ref on two rows.
EN_DOUBLE = ["CREATE TABLE J2 AS SELECT * FROM JOUEUR", "DROP TABLE JOUEUR", "ALTER TABLE J2 RENAME TO JOUEUR",
             "INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo, Fide) VALUES (16, 'Premier', 'Double', 1500, 'F'), "
             "(16, 'Second', 'Double', 1600, 'F')"]


class FichiersRecus(unittest.TestCase):
    def setUp(self):
        self.dossier = tempfile.mkdtemp(prefix="qoviweb_bn_")
        self.appdata = os.path.join(self.dossier, "appdata")
        os.makedirs(self.appdata)
        self.serveur = None

    def tearDown(self):
        if self.serveur:
            self.serveur.arreter()
        shutil.rmtree(self.dossier, ignore_errors=True)

    def servir(self, sql):
        """The companion serving an event whose tournament (round 1 entered: 2 beat 3) `sql` changed."""
        evenement, fichier = creer_evenement(os.path.join(self.dossier, "ev"), 4, MOT_DE_PASSE)
        with sqlite3.connect(fichier) as base:
            base.execute("UPDATE JOUEUR SET Rd01Res = CASE Ref WHEN 2 THEN 3 WHEN 3 THEN 1 ELSE Rd01Res END")
            for instruction in sql:
                base.execute(instruction)
        self.serveur = Serveur(evenement, self.appdata)
        return fichier, Appareil(self.serveur.port, "Table 1")

    def lignes(self, fichier):
        with sqlite3.connect(fichier) as base:
            return base.execute("SELECT Ref, Nom, Pointe, Rd01Res FROM JOUEUR ORDER BY rowid").fetchall()

    def test_refuses_a_l_ouverture_sans_rien_ecrire(self):
        cas = [
            ([EFFACE], 4, "Fichier de tournoi refusé : déclencheur « efface », que nos programmes ne créent pas"),
            (EN_DOUBLE, 16, "Fichier de tournoi endommagé : Ref 16 en double dans la table JOUEUR "
                            "(Premier Double et Second Double)"),
        ]
        for sql, ref, refus in cas:
            with self.subTest(refus=refus):
                if self.serveur:
                    self.serveur.arreter()
                shutil.rmtree(os.path.join(self.dossier, "ev"), ignore_errors=True)
                fichier, telephone = self.servir(sql)
                self.assertIn(refus, self.serveur.journal(refus))
                avant = self.lignes(fichier)
                joueurs = telephone.get("/api/joueurs")
                self.assertEqual((joueurs.statut, joueurs.json()["data"]), (200, []), joueurs.corps)
                for r in (telephone.get("/api/ronde/A"),
                          telephone.post("/api/pointage", {"tag": "A", "ref": ref, "pointe": True})):
                    self.assertEqual((r.statut, r.json().get("erreur")), (409, INCONNU), r.corps)
                self.assertEqual(self.lignes(fichier), avant)
                self.assertIn((2, "JOUEUR002", None, 3), avant)
