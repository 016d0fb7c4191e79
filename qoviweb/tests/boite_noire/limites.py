import http.client
import os
import re
import resource
import socket
import struct
import time
import unittest
import zlib

from .outils import DELAI, AvecServeur, Pilote, WebSocket

PAR_ADRESSE = 32  # connections one address may hold
EN_TOUT = 2048  # connections of the whole pool


def prise(port, source="127.0.0.1"):
    """A connection from one of the loopback addresses, standing for one machine of the network."""
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.bind((source, 0))
    s.connect(("127.0.0.1", port))
    return s


def fermee_sans_reponse(s):
    s.settimeout(DELAI)
    try:
        s.sendall(b"GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
        return s.recv(100) == b""
    except (ConnectionResetError, BrokenPipeError):
        return True


def ping_depuis(port, source):
    """Status of a /ping sent by a fresh phone at `source`, or None when it was not served."""
    try:
        s = prise(port, source)
        s.settimeout(DELAI)
        s.sendall(b"GET /ping HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nConnection: close\r\n\r\n" % port)
        tete = s.recv(100)
        s.close()
        return int(tete.split(b" ")[1]) if tete else None
    except OSError:
        return None


def ping_garde(s, port):
    """Status of a /ping sent on the kept-alive connection `s` (read to the end of its body), or None when
    the connection was closed."""
    try:
        s.sendall(b"GET /ping HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % port)
        tete = b""
        while b"\r\n\r\n" not in tete:
            morceau = s.recv(4096)
            if not morceau:
                return None
            tete += morceau
        entetes, reste = tete.split(b"\r\n\r\n", 1)
        longueur = int(re.search(rb"(?i)content-length: *(\d+)", entetes).group(1))
        while len(reste) < longueur:
            morceau = s.recv(4096)
            if not morceau:
                return None
            reste += morceau
        return int(entetes.split(b" ")[1])
    except OSError:
        return None


def assez_de_descripteurs(n):
    mou, dur = resource.getrlimit(resource.RLIMIT_NOFILE)
    if mou < n:
        resource.setrlimit(resource.RLIMIT_NOFILE, (min(n, dur), dur))


def png(chemin):
    def morceau(genre, donnees):
        return struct.pack(">I", len(donnees)) + genre + donnees + struct.pack(">I", zlib.crc32(genre + donnees))
    with open(chemin, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + morceau(b"IHDR", struct.pack(">IIBBBBB", 4, 4, 8, 2, 0, 0, 0))
                + morceau(b"IDAT", zlib.compress((b"\x00" + b"\x80" * 12) * 4)) + morceau(b"IEND", b""))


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
        self.assertIn("En-têtes trop longs : demande refusée.", gros.corps.decode())
        self.assertEqual(a.get("/ping").statut, 200)

    def test_demandes_mal_formees_recoivent_leur_raison(self):
        """A broken client gets a status and a reason, not a reset: the request as sent (whole, the body
        still coming for a declared 2 MB), the status line and the reason it must get."""
        entete = b"POST /api/resultat HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        cas = [
            ("corps coupé", entete + b"Content-Length: 100\r\n\r\n" + b'{"tag": "A"', True,
             b"400 ", "Demande incorrecte (demande incomplète)"),
            ("morceau incorrect", entete + b"Transfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n", False,
             b"400 ", "Demande incorrecte (taille de morceau incorrecte)"),
            ("chunked et Content-Length",
             entete + b"Transfer-Encoding: chunked\r\nContent-Length: 6\r\n\r\n2\r\n{}\r\n0\r\n\r\n", False,
             b"400 ", "Demande incorrecte (longueur du corps incorrecte)"),
            ("fins de ligne nues", b"GET /ping HTTP/1.1\nHost: 127.0.0.1\n\n", False,
             b"400 ", "Demande incorrecte (fin de ligne ou version incorrecte)"),
            ("corps annoncé trop gros", entete + b"Content-Length: 2000000\r\n\r\n" + b"x" * 2000000, False,
             b"413 ", "Demande trop longue : refusée. / Request too large: refused."),
            ("méthode inconnue", b"BREW /api/config HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", False,
             b"400 ", "Demande incorrecte (méthode inconnue). / Bad request (unknown method)."),
            ("sans Host", b"GET /ping HTTP/1.1\r\n\r\n", False,
             b"400 ", "Demande incorrecte (en-tête Host absent). / Bad request (no Host header)."),
        ]
        for nom, demande, couper, statut, raison in cas:
            # A small send buffer: the declared body cannot all wait in the kernel's buffers, as on a network.
            s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            s.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 1 << 16)
            s.connect(("127.0.0.1", self.serveur.port))
            try:
                s.settimeout(DELAI)
                s.sendall(demande)
                if couper:
                    s.shutdown(socket.SHUT_WR)
                recu = b""
                # The server closes its side once the refusal is sent.
                while morceau := s.recv(4096):
                    recu += morceau
            except (ConnectionResetError, BrokenPipeError):
                recu = b"(reset)"
            finally:
                s.close()
            with self.subTest(nom):
                self.assertTrue(recu.startswith(b"HTTP/1.1 " + statut), (nom, recu[:200]))
                self.assertIn(raison, recu.partition(b"\r\n\r\n")[2].decode(), nom)
        r = self.appareil().post("/api/resultat", {"tag": "A", "ronde": 1, "blanc": 2, "noir": 99999, "res": "1-0"})
        self.assertEqual((r.statut, r.json()["erreur"]), (409, "Joueur inconnu : 99999. / Unknown player: 99999."))
        self.assertEqual(self.appareil().get("/ping").statut, 200)

    def test_connexions_d_une_adresse_bornees(self):
        # PAR_ADRESSE connections from one address are served; the next is closed unserved until one leaves.
        ouvertes = [socket.create_connection(("127.0.0.1", self.serveur.port)) for _ in range(PAR_ADRESSE)]
        try:
            de_trop = socket.create_connection(("127.0.0.1", self.serveur.port))
            self.assertTrue(fermee_sans_reponse(de_trop))
            de_trop.close()
            ouvertes.pop().close()
            fin = time.monotonic() + DELAI
            while True:
                try:
                    self.assertEqual(self.appareil().get("/ping").statut, 200)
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
            s.sendall(b"GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n")
            lents.append(s)
        debut = time.monotonic()
        self.assertEqual(self.appareil().get("/ping").statut, 200)
        # Served while the slow ones still wait for their header time: none of them held it up.
        lents[0].setblocking(False)
        with self.assertRaises(BlockingIOError, msg="les lents coupés avant que ping ne réponde"):
            lents[0].recv(100)
        lents[0].settimeout(DELAI)
        self.assertEqual(lents[0].recv(100), b"")  # closed by the server once the header time runs out
        self.assertGreaterEqual(time.monotonic() - debut, 5)
        for s in lents:
            s.close()

    def test_connexions_muettes_de_vingt_adresses(self):
        # 5,000 connections that never send a request, from 20 addresses, leave room for fresh phones.
        assez_de_descripteurs(8000)
        muettes = []
        try:
            for k in range(5000):
                try:
                    muettes.append(prise(self.serveur.port, "127.0.0.%d" % (2 + k % 20)))
                except OSError:
                    pass
            # Every connection counted by the server before the fresh phones arrive.
            self.assertEqual(ping_depuis(self.serveur.port, "127.0.0.1"), 200)
            statuts = [ping_depuis(self.serveur.port, "127.0.1.%d" % (1 + k)) for k in range(10)]
            self.assertEqual(statuts, [200] * 10)
        finally:
            for s in muettes:
                s.close()

    def test_pool_plein_les_muettes_partent_d_abord(self):
        assez_de_descripteurs(EN_TOUT + 1000)
        muettes = []
        try:
            for k in range(EN_TOUT):
                muettes.append(prise(self.serveur.port, "127.0.2.%d" % (2 + k // PAR_ADRESSE)))
            # Every connection counted by the server before the fresh phones arrive.
            self.assertEqual(ping_depuis(self.serveur.port, "127.0.0.1"), 200)
            statuts = [ping_depuis(self.serveur.port, "127.1.0.%d" % (1 + k)) for k in range(10)]
            self.assertEqual(statuts, [200] * 10)
            self.assertTrue(fermee_sans_reponse(muettes[0]))  # the oldest silent one made room
        finally:
            for s in muettes:
                s.close()

    def test_pool_plein_de_connexions_gardees_les_inactives_partent(self):
        # 70 addresses each holding 30 kept-alive connections idle after one request fill the pool:
        # fresh phones still get in, the longest idle connections making room.
        assez_de_descripteurs(EN_TOUT + 1500)
        gardees = []
        try:
            for k in range(70 * 30):
                s = prise(self.serveur.port, "127.0.3.%d" % (2 + k // 30))
                s.settimeout(DELAI)
                s.sendall(b"GET /ping HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % self.serveur.port)
                try:
                    s.recv(4096)
                except OSError:
                    pass
                gardees.append(s)
            statuts = [ping_depuis(self.serveur.port, "127.2.0.%d" % (1 + k)) for k in range(30)]
            self.assertEqual(statuts, [200] * 30)
        finally:
            for s in gardees:
                s.close()

    def test_pool_plein_d_une_connexion_par_adresse(self):
        # 2,100 addresses each holding one kept-alive connection idle after one request: no address holds
        # more than a fresh phone's, and the phones still get in, the longest idle making room.
        assez_de_descripteurs(EN_TOUT + 1500)
        gardees = []
        try:
            for k in range(2100):
                s = prise(self.serveur.port, "127.4.%d.%d" % (k // 250, 1 + k % 250))
                s.settimeout(DELAI)
                ping_garde(s, self.serveur.port)
                gardees.append(s)
            statuts = [ping_depuis(self.serveur.port, "127.2.2.%d" % (1 + k)) for k in range(10)]
            self.assertEqual(statuts, [200] * 10)
        finally:
            for s in gardees:
                s.close()

    def test_pool_plein_au_dela_une_page_claire(self):
        # Every place held by a kept-alive connection of its own address: a second phone behind one of
        # them would take the place of an address holding fewer, so it is told the server is full, not cut off.
        assez_de_descripteurs(EN_TOUT + 1500)
        gardees = []
        try:
            for k in range(EN_TOUT):
                s = prise(self.serveur.port, "127.5.%d.%d" % (k // 250, 1 + k % 250))
                s.settimeout(DELAI)
                self.assertEqual(ping_garde(s, self.serveur.port), 200, k)
                gardees.append(s)
            s = prise(self.serveur.port, "127.5.0.1")
            s.settimeout(DELAI)
            s.sendall(b"GET /ping HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % self.serveur.port)
            reponse = b""
            while True:
                morceau = s.recv(4096)
                if not morceau:
                    break
                reponse += morceau
            s.close()
            self.assertTrue(reponse.startswith(b"HTTP/1.1 503"), reponse[:200])
            self.assertIn(b"Retry-After: 5", reponse)
            self.assertIn("Serveur plein : réessayez dans un instant.".encode(), reponse)
            self.assertEqual([ping_garde(s, self.serveur.port) for s in gardees[:10]], [200] * 10)
        finally:
            for s in gardees:
                s.close()

    def test_pool_plein_rafraichi_les_telephones_gardent_leur_place(self):
        # 70 addresses each holding 30 kept-alive connections, refreshed and opened again as soon as one
        # is closed: the phones that got in keep their kept-alive connections, the heaviest addresses
        # making room, not the phones.
        assez_de_descripteurs(EN_TOUT + 1500)
        port = self.serveur.port
        gardees = [None] * (70 * 30)

        def tenir(k):
            if gardees[k] is not None and ping_garde(gardees[k], port) == 200:
                return
            if gardees[k] is not None:
                gardees[k].close()
            s = prise(port, "127.0.3.%d" % (2 + k // 30))
            s.settimeout(DELAI)
            gardees[k] = s
            ping_garde(s, port)

        try:
            for k in range(len(gardees)):
                tenir(k)
            telephones = []
            for k in range(30):
                s = prise(port, "127.2.1.%d" % (1 + k))
                s.settimeout(DELAI)
                telephones.append(s)
                self.assertEqual(ping_garde(s, port), 200, k)
            for _ in range(2):
                for k in range(len(gardees)):
                    tenir(k)
            self.assertEqual([ping_garde(s, port) for s in telephones], [200] * 30)
            for s in telephones:
                s.close()
        finally:
            for s in gardees:
                if s is not None:
                    s.close()

    def brut(self, hote, chemin="/ping"):
        s = socket.create_connection(("127.0.0.1", self.serveur.port), timeout=DELAI)
        s.sendall(("GET %s HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n" % (chemin, hote)).encode())
        tete = s.recv(4096)
        s.close()
        return int(tete.split(b" ")[1]), tete

    def test_hote_de_ce_serveur_seulement(self):
        port = self.serveur.port
        for hote in ("127.0.0.1:%d" % port, "localhost:%d" % port, "LOCALHOST", "127.0.0.1", "[::1]:%d" % port):
            self.assertEqual(self.brut(hote)[0], 200, hote)
        # A page whose name was rebound to this PC's address.
        for hote in ("pirate.example:%d" % port, "pirate.example", "8.8.8.8", "127.0.0.1.pirate.example", "", "[::1"):
            statut, tete = self.brut(hote)
            self.assertIn(statut, (400, 421), hote)
            self.assertNotIn(b"Set-Cookie", tete, hote)
        ws = WebSocket(port)
        self.assertEqual(ws.statut, 101)
        ws.fermer()
        s = socket.create_connection(("127.0.0.1", port), timeout=DELAI)
        s.sendall(b"GET /ws HTTP/1.1\r\nHost: pirate.example\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                  b"Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n")
        self.assertEqual(int(s.recv(100).split(b" ")[1]), 421)
        s.close()

    def test_origine_meme_schema_hote_et_port(self):
        a = self.appareil()
        port = self.serveur.port
        corps = {"tag": "A", "ronde": 1, "table": 1, "blanc": 2, "noir": 3, "res": "1-0"}
        for origine in ("https://127.0.0.1:%d" % port, "http://127.0.0.1:%d" % (port + 1), "http://127.0.0.1",
                        "http://localhost:%d" % port, "null", "http://127.0.0.1:%d/x" % port):
            self.assertEqual(a.post("/api/resultat", corps, entetes={"Origin": origine}).statut, 403, origine)
        r = a.post("/api/resultat", corps, entetes={"Origin": "HTTP://127.0.0.1:%d" % port})
        self.assertEqual(r.statut, 200, r.corps)

    def test_pages_encadrees_par_le_site_seulement(self):
        a = self.appareil()
        for chemin in ("/", "/pointage.html"):
            r = a.get(chemin)
            self.assertEqual(r.statut, 200, chemin)
            self.assertIn("frame-ancestors 'self'", r.entete("Content-Security-Policy") or "", chemin)
            self.assertEqual(r.entete("X-Frame-Options"), "SAMEORIGIN", chemin)
        self.assertIsNone(a.get("/api/config").entete("X-Frame-Options"))

    def test_l_album_ne_liste_que_les_photos_servies(self):
        self.serveur.arreter()
        self.serveur = Pilote(self.evenement, self.appdata)
        photos = os.path.join(self.dossier, "Photos")
        ailleurs = os.path.join(self.dossier, "prive")
        os.makedirs(photos)
        os.makedirs(ailleurs)
        png(os.path.join(photos, "salle.png"))
        png(os.path.join(ailleurs, "secret.png"))
        os.symlink(os.path.join(ailleurs, "secret.png"), os.path.join(photos, "fuite.png"))
        os.symlink("salle.png", os.path.join(photos, "lien.png"))
        with open(os.path.join(photos, "page.jpg"), "w") as f:  # no image: never served
            f.write("<html><script>alert(1)</script></html>")
        adresse = self.serveur.ordre("album", photos, os.path.join(self.dossier, "cache"), "1", "0")
        n = adresse.split("id=")[1].split("&")[0]
        a = self.appareil()
        liste = a.get("/api/album/" + n).json()["photos"]
        self.assertEqual(sorted(p["nom"] for p in liste), ["lien.png", "salle.png"])
        for p in liste:
            self.assertEqual(a.get(p["url"]).statut, 200, p)
        self.assertEqual(a.get("/album/%s/fuite.png" % n).statut, 404)
