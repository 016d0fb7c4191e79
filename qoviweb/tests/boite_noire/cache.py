import gzip
import time
import unittest

from .outils import AvecServeur


class Cache(AvecServeur, unittest.TestCase):
    planches = 20

    def test_etiquette_304_et_gzip(self):
        a = self.appareil()
        premiere = a.get("/api/joueurs")
        self.assertEqual(premiere.statut, 200, premiere.corps)
        tag = premiere.entete("ETag")
        self.assertRegex(tag, r'^W/"[0-9a-f]{16}"$')
        self.assertEqual(premiere.entete("Cache-Control"), "no-cache")
        time.sleep(1.1)  # another stamp, same content
        seconde = a.get("/api/joueurs")
        self.assertEqual(seconde.entete("ETag"), tag)
        pas_change = a.get("/api/joueurs", entetes={"If-None-Match": 'W/"x", ' + tag})
        self.assertEqual(pas_change.statut, 304)
        self.assertEqual(pas_change.corps, b"")
        self.assertEqual(pas_change.entete("ETag"), tag)
        self.assertEqual(a.get("/api/joueurs", entetes={"If-None-Match": "*"}).statut, 200)

        self.assertGreaterEqual(len(premiere.corps), 1024)
        compresse = a.get("/api/joueurs", entetes={"Accept-Encoding": "gzip"})
        self.assertEqual(compresse.entete("Content-Encoding"), "gzip")
        self.assertEqual(gzip.decompress(compresse.corps).replace(b" ", b"")[:40],
                         premiere.corps.replace(b" ", b"")[:40])
        self.assertIsNone(premiere.entete("Content-Encoding"))

    def test_erreurs_et_ecritures_sans_etiquette(self):
        a = self.appareil()
        r = a.get("/api/ronde/INCONNU")
        self.assertEqual(r.statut, 409)
        self.assertIsNone(r.entete("ETag"))
        ronde = a.get("/api/ronde/A")
        self.assertEqual(ronde.statut, 200, ronde.corps)
        self.assertIsNotNone(ronde.entete("ETag"))
