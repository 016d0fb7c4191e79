import unittest

from .outils import COURT, AvecServeur, WebSocket as Client


class WebSocket(AvecServeur, unittest.TestCase):
    def test_notice_avant_la_reponse_de_l_auteur(self):
        lecteur = self.appareil()
        lecteur.get("/api/config")
        ws = Client(self.serveur.port, lecteur.cookie)
        self.assertEqual(ws.statut, 101)
        auteur = self.appareil()
        moi = auteur.get("/api/config").json()["client"]
        r = auteur.post("/api/resultat", {"tag": "A", "ronde": 1, "blanc": 4, "noir": 5, "res": "X-X"})
        self.assertEqual(r.statut, 200, r.corps)
        # Sent before the reply: already on its way when the author has it.
        notice = ws.recevoir(COURT)
        self.assertEqual(notice, {"maj": "A", "quoi": "ronde", "client": moi})
        self.assertNotIn(auteur.cookie, str(notice))
        ws.fermer()

    def test_origine_etrangere_refusee(self):
        self.assertEqual(Client(self.serveur.port, origine="http://mechant.example").statut, 403)

    def test_fermeture_1001_a_l_arret(self):
        ws = Client(self.serveur.port)
        self.assertEqual(ws.statut, 101)
        # A notice received: the server counts this page among those it tells, and so closes it.
        r = self.appareil().post("/api/resultat", {"tag": "A", "ronde": 1, "blanc": 4, "noir": 5, "res": "X-X"})
        self.assertEqual(r.statut, 200, r.corps)
        self.assertEqual(ws.recevoir()["quoi"], "ronde")
        self.serveur.arreter()
        self.assertIsNone(ws.recevoir())
        self.assertEqual(ws.fermeture, (1001, "arret du serveur"))
