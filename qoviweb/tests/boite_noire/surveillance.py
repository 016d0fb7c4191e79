import os
import sqlite3
import time
import unittest

from .outils import DELAI, AvecServeur, WebSocket as Client

PERIODE = 3  # seconds between two looks at the files, as shipped


class Surveillance(AvecServeur, unittest.TestCase):
    def test_ecriture_exterieure_et_annonce(self):
        ws = Client(self.serveur.port)
        self.assertEqual(ws.statut, 101)
        # The first look only records the files, and when it comes depends on the machine: the file is
        # written again after each two looks without a notice.
        fin = time.monotonic() + DELAI
        notice = None
        while notice is None and time.monotonic() < fin:
            with sqlite3.connect(self.fichier) as base:
                base.execute("UPDATE JOUEUR SET Elo = Elo + 1 WHERE Ref = 2")
            essai = time.monotonic() + 2 * PERIODE + 1
            while notice is None and time.monotonic() < essai:
                n = ws.recevoir(max(0.1, essai - time.monotonic()))
                self.assertIsNone(ws.fermeture, "page fermée par le serveur")
                if n is not None and n.get("quoi") == "fichier":
                    notice = n
        self.assertEqual(notice, {"maj": "A", "quoi": "fichier", "client": ""}, "délai dépassé : la notice")

        with open(os.path.join(os.path.dirname(self.evenement), "annonce.txt"), "w", encoding="utf-8") as f:
            f.write("Ronde 2 à 14 h")
        self.assertEqual(ws.recevoir(), {"maj": "", "quoi": "annonce", "client": ""})
        config = self.appareil().get("/api/config").json()
        self.assertEqual(config["annonce"], "Ronde 2 à 14 h")
        ws.fermer()
