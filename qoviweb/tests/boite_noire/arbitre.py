import threading
import time
import unittest

from .outils import AvecServeur, resultat_en_base


class Arbitre(AvecServeur, unittest.TestCase):
    def test_connexion_droits_et_redemarrage(self):
        a = self.appareil("Arbitre")
        a.get("/api/config")
        ancien = a.cookie
        debut = time.monotonic()
        refus = a.post("/api/connexion", {"mot_de_passe": "faux"})
        self.assertGreaterEqual(time.monotonic() - debut, 0.9)
        self.assertEqual((refus.statut, refus.json()["erreur"]), (409, "Mot de passe incorrect."))
        self.assertEqual(a.get("/api/joueur/A/2").statut, 409)

        ok = a.post("/api/connexion", {"mot_de_passe": "secret"})
        self.assertEqual(ok.statut, 200, ok.corps)
        self.assertEqual(ok.json(), {"ok": True, "tournois": ["A"]})
        self.assertNotEqual(a.cookie, ancien, "a login issues a fresh id")
        self.assertIn("connecté comme arbitre : A", self.serveur.journal("connecté comme arbitre : A"))
        self.assertNotIn("secret", self.serveur.journal())
        fiche = a.get("/api/joueur/A/2")
        self.assertEqual(fiche.statut, 200, fiche.corps)
        self.assertEqual(a.get("/api/joueur/A/x").statut, 409)

        # The referee changes a result a player entered.
        joueur = self.appareil()
        self.assertEqual(joueur.post("/api/resultat", {"tag": "A", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"}).statut, 200)
        r = a.post("/api/resultat", {"tag": "A", "ronde": 1, "blanc": 2, "noir": 3, "res": "F-1"})
        self.assertEqual(r.statut, 200, r.corps)
        self.assertEqual(resultat_en_base(self.fichier, 2), 4)

        self.relancer()
        a.port = self.serveur.port
        self.assertEqual(a.get("/api/joueur/A/2").statut, 200)
        self.assertEqual(a.post("/api/deconnexion", {}).json(), {"ok": True})
        self.assertEqual(a.get("/api/joueur/A/2").statut, 409)

    def test_tentatives_limitees_par_adresse(self):
        a = self.appareil()
        statuts = []

        def essayer():
            statuts.append(a.post("/api/connexion", {"mot_de_passe": "faux"}).json()["erreur"])

        fils = [threading.Thread(target=essayer) for _ in range(2)]
        for f in fils:
            f.start()
        for f in fils:
            f.join()
        self.assertIn("Mot de passe incorrect.", statuts)
        self.assertTrue(any(s.startswith("Connexion déjà en cours") for s in statuts), statuts)
        for _ in range(5):
            a.post("/api/connexion", {"mot_de_passe": "faux"})
        bloque = a.post("/api/connexion", {"mot_de_passe": "secret"})
        self.assertEqual(bloque.statut, 409)
        self.assertTrue(bloque.json()["erreur"].startswith("Trop d'essais"))
        # A hall's Wi-Fi is one address: the referee's own phone there, which has not failed, logs in.
        arbitre = self.appareil()
        arbitre.get("/api/config")
        self.assertEqual(arbitre.post("/api/connexion", {"mot_de_passe": "secret"}).statut, 200)
