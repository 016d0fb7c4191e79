import os
import sqlite3
import time
import unittest

from .outils import AvecServeur, WebSocket as Client


class Surveillance(AvecServeur, unittest.TestCase):
    def test_ecriture_exterieure_et_annonce(self):
        ws = Client(self.serveur.port)
        self.assertEqual(ws.statut, 101)
        time.sleep(3.5)  # the first look only records the files
        with sqlite3.connect(self.fichier) as base:
            base.execute("UPDATE JOUEUR SET Elo = Elo + 1 WHERE Ref = 2")
        notices = []
        while True:
            n = ws.recevoir(9)
            if n is None or n.get("quoi") == "fichier":
                notices.append(n)
                break
        self.assertEqual(notices[-1], {"maj": "A", "quoi": "fichier", "client": ""})

        with open(os.path.join(os.path.dirname(self.evenement), "annonce.txt"), "w", encoding="utf-8") as f:
            f.write("Ronde 2 à 14 h")
        self.assertEqual(ws.recevoir(5), {"maj": "", "quoi": "annonce", "client": ""})
        config = self.appareil().get("/api/config").json()
        self.assertEqual(config["annonce"], "Ronde 2 à 14 h")
        ws.fermer()
