"""An entry whose journal line cannot be written: told to the device and the log, and appended once the
journal can be written again, by a later run when the program ended first."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from .outils import (Appareil, DELAI, MOT_DE_PASSE, Serveur, creer_evenement, journal_des_saisies,
                     resultat_en_base)


def jusqu_a(condition, delai):
    fin = time.monotonic() + delai
    while not condition() and time.monotonic() < fin:
        time.sleep(0.05)
    return condition()


class JournalEnAttente(unittest.TestCase):
    def setUp(self):
        self.dossier = tempfile.mkdtemp(prefix="qoviweb_bn_")
        self.evenement, self.fichier = creer_evenement(os.path.join(self.dossier, "ev"))
        self.out = os.path.join(self.dossier, "ev", "out")
        os.makedirs(self.out)
        # A read-only out/ even for root: a read-only file system mounted over it.
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "ro,size=1m", "tmpfs", self.out],
                          capture_output=True).returncode != 0:
            self.skipTest("mount refused: a read-only out/ cannot be made here")
        self.monte = True
        appdata = os.path.join(self.dossier, "appdata")
        os.makedirs(appdata)
        self.serveur = Serveur(self.evenement, appdata)

    def demonter(self):
        if self.monte:
            subprocess.run(["umount", self.out], check=True)
            self.monte = False

    def tearDown(self):
        self.serveur.arreter()
        self.demonter()
        shutil.rmtree(self.dossier, ignore_errors=True)

    def test_saisie_dite_puis_ajoutee_au_journal(self):
        arbitre = Appareil(self.serveur.port, "Arbitre")
        self.assertEqual(arbitre.post("/api/connexion", {"mot_de_passe": MOT_DE_PASSE}).statut, 200)
        joueur = Appareil(self.serveur.port, "Table 2")
        cas = [
            (arbitre, {"tag": "A", "ronde": 1, "table": 1, "blanc": 2, "noir": 3, "res": "1-0"}, 2, 3,
             "JOUEUR002 Prénom - JOUEUR003 Prénom : (vide) -> 1-0"),
            (joueur, {"tag": "A", "ronde": 1, "table": 2, "blanc": 4, "noir": 5, "res": "0-1"}, 4, 1,
             "JOUEUR004 Prénom - JOUEUR005 Prénom : (vide) -> 0-1"),
        ]
        for appareil, corps, blanc, code, texte in cas:
            with self.subTest(table=corps["table"]):
                r = appareil.post("/api/resultat", corps)
                self.assertEqual(r.statut, 200, r.corps)
                avertissement = r.json().get("avertissement", "")
                self.assertIn("Journal des saisies de A impossible", avertissement)
                self.assertIn(texte, avertissement)
                self.assertEqual(resultat_en_base(self.fichier, blanc), code)
                self.assertIn(texte, self.serveur.journal(texte))
        self.assertEqual(journal_des_saisies(self.fichier), [])
        self.demonter()
        # The next request of any device appends what waited, in order.
        self.assertEqual(joueur.get("/api/ronde/A").statut, 200)
        lignes = journal_des_saisies(self.fichier)
        self.assertEqual([l.split("\t")[-1] for l in lignes], [c[4] for c in cas])
        self.assertIn("2 saisie(s) en attente ajoutée(s)", self.serveur.journal("en attente ajoutée"))

    def test_ligne_en_attente_survit_a_un_arret_brutal(self):
        joueur = Appareil(self.serveur.port, "Table 3")
        texte = "JOUEUR006 Prénom - JOUEUR007 Prénom : (vide) -> 1-0"
        r = joueur.post("/api/resultat", {"tag": "A", "ronde": 1, "table": 3, "blanc": 6, "noir": 7, "res": "1-0"})
        self.assertEqual(r.statut, 200, r.corps)
        self.assertIn(texte, r.json().get("avertissement", ""))
        # Killed before out/ can be written again: nothing of an orderly end runs.
        self.serveur.processus.kill()
        self.serveur.processus.wait(DELAI)
        self.demonter()
        self.serveur = Serveur(self.evenement, self.serveur.appdata)
        # Appended when the tournament is opened, before any device asks.
        self.assertTrue(jusqu_a(lambda: len(journal_des_saisies(self.fichier)) == 1, DELAI))
        self.assertEqual(Appareil(self.serveur.port).get("/api/ronde/A").statut, 200)
        lignes = journal_des_saisies(self.fichier)
        self.assertEqual([l.split("\t")[-1] for l in lignes], [texte])
        self.assertTrue(lignes[0].split("\t")[1].startswith("qoviweb Table 3"), lignes[0])
        self.assertEqual(resultat_en_base(self.fichier, 6), 3)
        # Nothing is left to append a second time at the next start.
        self.serveur.arreter()
        self.serveur = Serveur(self.evenement, self.serveur.appdata)
        self.assertEqual(Appareil(self.serveur.port).get("/api/ronde/A").statut, 200)
        self.assertEqual(len(journal_des_saisies(self.fichier)), 1, journal_des_saisies(self.fichier))
