import http.client
import socket
import threading
import time
import unittest

from .outils import AvecServeur


class Limites(AvecServeur, unittest.TestCase):
    def test_traversees_refusees(self):
        a = self.appareil()
        for chemin in ("/css/../../ev/event.xni", "/css/%2e%2e/%2e%2e/ev/event.xni", "/css/..%2fjs/liste.js",
                       "/css/qoviweb.css%00", "/js/%5c..%5cindex.html", "/img/", "/css/", "/album/1/..%2f..%2fevent.xni",
                       "/doc/99999999999999999999999", "/../ev/event.xni"):
            r = a.get(chemin)
            self.assertIn(r.statut, (400, 404), chemin)
            self.assertNotIn(b"[event]", r.corps, chemin)

    def test_trop_gros(self):
        a = self.appareil()
        corps = b'{"tag": "' + b"x" * (70 * 1024) + b'"}'
        r = a.post("/api/resultat", corps)
        self.assertEqual(r.statut, 413)
        gros = a.get("/ping", entetes={"X-Rembourrage": "y" * (20 * 1024)})
        self.assertEqual(gros.statut, 431)
        self.assertEqual(a.get("/ping").statut, 200)

    def test_connexions_d_une_adresse_bornees(self):
        # 256 connections from one address are served; the next is closed unserved until one leaves.
        ouvertes = [socket.create_connection(("127.0.0.1", self.serveur.port)) for _ in range(256)]
        try:
            de_trop = socket.create_connection(("127.0.0.1", self.serveur.port))
            de_trop.settimeout(5)
            try:
                de_trop.sendall(b"GET /ping HTTP/1.1\r\nHost: x\r\n\r\n")
                refus = de_trop.recv(100)
            except ConnectionResetError:
                refus = b""
            self.assertEqual(refus, b"")
            de_trop.close()
            ouvertes.pop().close()
            fin = time.monotonic() + 5
            while True:
                try:
                    self.assertEqual(self.appareil().get("/ping", delai=2).statut, 200)
                    break
                except (ConnectionError, OSError, http.client.HTTPException):
                    if time.monotonic() > fin:
                        raise
                    time.sleep(0.05)
        finally:
            for s in ouvertes:
                s.close()

    def test_lents_coupes_sans_gener_ping(self):
        lents = []
        for _ in range(20):
            s = socket.create_connection(("127.0.0.1", self.serveur.port))
            s.sendall(b"GET /ping HTTP/1.1\r\nHost: x\r\n")
            lents.append(s)
        debut = time.monotonic()
        self.assertEqual(self.appareil().get("/ping").statut, 200)
        self.assertLess(time.monotonic() - debut, 1.0)
        lents[0].settimeout(20)
        self.assertEqual(lents[0].recv(100), b"")  # closed by the server once the header time runs out
        self.assertGreaterEqual(time.monotonic() - debut, 5)
        for s in lents:
            s.close()
