"""Tournament files received from elsewhere, opened by the desktop manager as built: a file our programs could
not have written (a trigger, one Ref on two rows) is refused with a box that names what is wrong, and the file
is left as it came."""

import hashlib
import os
import shutil
import sqlite3
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
MODELE = os.environ.get("QOVI_MODELE_VIERGE", "")

CAS = [
    ("declencheur",
     ["CREATE TRIGGER efface AFTER UPDATE ON JOUEUR BEGIN UPDATE JOUEUR SET Rd01Res = 0 WHERE Rd01Res <> 0; END"],
     "Fichier de tournoi refusé : déclencheur « efface », que nos programmes ne créent pas"),
    ("ref_en_double",
     ["CREATE TABLE J2 AS SELECT * FROM JOUEUR", "DROP TABLE JOUEUR", "ALTER TABLE J2 RENAME TO JOUEUR",
      "INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo) VALUES (16, 'Premier', 'Double', 1500), "
      "(16, 'Second', 'Double', 1600)"],
     "Fichier de tournoi endommagé : Ref 16 en double dans la table JOUEUR (Premier Double et Second Double)"),
]


def empreinte(fichier):
    with open(fichier, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


@unittest.skipUnless(QOVI and MODELE, "QOVI_PROGRAMME et le tournoi vierge")
class FichiersRecus(unittest.TestCase):
    def test_ouverture_refusee_en_nommant_la_cause(self):
        for nom, sql, refus in CAS:
            with self.subTest(cas=nom), Bureau("qovi_fichiers_recus_" + nom) as b:
                chemin = os.path.join(b.dossier, "Recu.dade")
                shutil.copyfile(MODELE, chemin)
                with sqlite3.connect(chemin) as base:
                    for ref in range(2, 6):
                        base.execute("INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo) VALUES (?, ?, 'P', 1800)",
                                     (ref, "JOUEUR%d" % ref))
                    for instruction in sql:
                        base.execute(instruction)
                avant = empreinte(chemin)
                qovi = Programme(b, QOVI, chemin)
                jusqu_a(lambda: any(refus in t for t in pilote.textes(qovi.app())), 30,
                        message="la boîte du refus", bureau=b, nom="refus")
                b.capturer("refus")
                self.assertNotIn("Joueurs", qovi.textes("^Qovi(?! - )"), "aucun onglet ouvert")
                self.assertEqual(empreinte(chemin), avant, "le fichier reçu tel qu'il est venu")
                qovi.processus.kill()
                qovi.processus.wait()


if __name__ == "__main__":
    unittest.main()
