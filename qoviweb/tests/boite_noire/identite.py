import re
import unittest

from .outils import AvecServeur


class Identite(AvecServeur, unittest.TestCase):
    def test_nouvel_appareil_recoit_son_cookie(self):
        a = self.appareil()
        r = a.get("/api/config")
        self.assertEqual(r.statut, 200)
        cookie = r.entete("Set-Cookie")
        self.assertRegex(cookie, r"^kuuid=qw-[0-9a-f]{12};")
        for attribut in ("Max-Age=31536000", "HttpOnly", "SameSite=Lax", "Path=/"):
            self.assertIn(attribut, cookie)
        config = r.json()
        # The page sees a public tag, never its credential.
        self.assertNotEqual(config["client"], a.cookie)
        self.assertRegex(config["client"], r"^p-[0-9a-f]{16}$")
        self.assertEqual(list(config)[:7], ["params", "evenement", "rafraichissement", "tables_par_onglet",
                                           "pause", "annonce", "tournois"])
        self.assertEqual(config["evenement"], "Open de test")
        self.assertTrue(config["websocket"])
        again = a.get("/api/config")
        self.assertIsNone(again.entete("Set-Cookie"))
        self.assertEqual(again.json()["client"], config["client"])

    def test_seuls_les_identifiants_de_forme_exacte_sont_acceptes(self):
        for cookie in ("qw-abc", "qw-ABCDEF012345", "qw-0123456789abc"):
            a = self.appareil()
            a.cookie = cookie
            r = a.get("/ping")
            self.assertRegex(r.entete("Set-Cookie") or "", r"^kuuid=qw-[0-9a-f]{12};", cookie)
            self.assertNotEqual(a.cookie, cookie)
        fixe = self.appareil()
        r = fixe.get("/api/config?kuuid=qw-0123456789ab")
        self.assertNotEqual(fixe.cookie, "qw-0123456789ab")

    def test_ping_et_pages(self):
        a = self.appareil()
        ping = a.get("/ping").json()
        self.assertEqual(ping["evenement"], "Open de test")
        self.assertIsInstance(ping["heure"], int)
        self.assertEqual(list(ping), ["ok", "evenement", "heure"])
        for chemin in ("/", "/index.html"):
            r = a.get(chemin)
            self.assertEqual(r.statut, 200)
            self.assertEqual(r.entete("Cache-Control"), "no-cache")
        self.assertEqual(a.get("/absente.html").statut, 404)
        self.assertEqual(a.get("/Index.html").statut, 404)
        js = a.get("/js/liste.js")
        self.assertEqual(js.statut, 200)
        self.assertEqual(js.entete("Content-Type"), "text/javascript")
        self.assertEqual(a.get("/css/qoviweb.css").entete("Cache-Control"), "no-cache")
        self.assertEqual(a.get("/rex/x.css").statut, 404)
