"""Events built from the blank model, the program run headless or driven by the window's stand-in, and
small HTTP and WebSocket clients."""

import base64
import http.client
import json
import os
import queue
import random
import re
import shutil
import signal
import socket
import sqlite3
import struct
import subprocess
import tempfile
import threading
import time

PROGRAMME = os.environ.get("QOVIWEB_PROGRAMME", "")
PILOTE = os.environ.get("QOVIWEB_PILOTE", "")
MODELE = os.environ.get("QOVI_MODELE_VIERGE", "")
MOT_DE_PASSE = "secret"
# Seconds any wait of these suites gives what it awaits before the test fails (the program-level suite reads
# the same setting): a loaded machine may take long to start, answer or stop a program, and no test fails by
# waiting longer for what comes. Raised on a slow machine.
DELAI = float(os.environ.get("PROGRAMME_DELAI") or 180)
# A short look for what should already be there: a fraction of the same setting.
COURT = max(1.5, DELAI / 60)


class Echec(AssertionError):
    pass


def jusqu_a(condition, message, pas=0.05):
    """The value of `condition` once it is true; after `DELAI` seconds, an error naming what was awaited."""
    fin = time.monotonic() + DELAI
    while True:
        valeur = condition()
        if valeur:
            return valeur
        if time.monotonic() > fin:
            raise Echec("délai dépassé (%g s, PROGRAMME_DELAI) : %s" % (DELAI, message))
        time.sleep(pas)


def attendre_fin(processus, quoi):
    """The exit code of `processus` once it has ended; after `DELAI` seconds, an error naming it."""
    try:
        return processus.wait(DELAI)
    except subprocess.TimeoutExpired:
        raise Echec("délai dépassé (%g s, PROGRAMME_DELAI) : la fin de %s" % (DELAI, quoi)) from None


def finir(fil, quoi):
    """`fil` joined; after `DELAI` seconds, an error naming what it was doing."""
    fil.join(DELAI)
    if fil.is_alive():
        raise Echec("délai dépassé (%g s, PROGRAMME_DELAI) : %s" % (DELAI, quoi))


def elo_de(ref):
    """A rating a real player could have, falling with the Ref (2000 - Ref for the first thousand), whatever
    the size of the field."""
    return 2000 - ref if ref < 1000 else max(1000 - (ref - 1000) // 10, 100)


def creer_evenement(dossier, planches=4, mot_de_passe=MOT_DE_PASSE, tag="A"):
    """An event of one tournament whose round 1 pairs player 2k with 2k+1 (White, Black)."""
    os.makedirs(dossier, exist_ok=True)
    fichier = os.path.join(dossier, tag + ".dade")
    shutil.copyfile(MODELE, fichier)
    with sqlite3.connect(fichier) as base:
        for k in range(planches):
            blanc, noir = 2 + 2 * k, 3 + 2 * k
            for ref, adv, cl in ((blanc, noir, "B"), (noir, blanc, "N")):
                base.execute(
                    "INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo, Rd01Cl, Rd01Adv, Rd01Res) VALUES (?, ?, ?, ?, ?, ?, 0)",
                    (ref, "JOUEUR%03d" % ref, "Prénom", elo_de(ref), cl, adv))
    chemin = os.path.join(dossier, "event.xni")
    with open(chemin, "w", encoding="utf-8") as f:
        f.write("[event]\nname = Open de test\ntournois = [\n    - %s;%s.dade;;_;1\n]\n" % (tag, tag))
        if mot_de_passe:
            f.write("\n[groupe]\nmot_de_passe = %s\n" % mot_de_passe)
    return chemin, fichier



def evenement_a_et_b(dossier, joueurs=0):
    """An event of two tournaments, A (round 1 entered: 2 beat 3; `joueurs` more players, so that its file spans
    many pages) and B: the event file and A's file."""
    _, fichier = creer_evenement(dossier, 4, MOT_DE_PASSE)
    evenement, _ = creer_evenement(dossier, 2, MOT_DE_PASSE, tag="B")
    with open(evenement, "w", encoding="utf-8") as f:
        f.write("[event]\nname = Open de test\ntournois = [\n    - A;A.dade;;_;1\n    - B;B.dade;;_;2\n]\n"
                "\n[groupe]\nmot_de_passe = %s\n" % MOT_DE_PASSE)
    with sqlite3.connect(fichier) as base:
        base.execute("UPDATE JOUEUR SET Rd01Res = CASE Ref WHEN 2 THEN 3 WHEN 3 THEN 1 ELSE Rd01Res END")
        base.executemany("INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo) VALUES (?, ?, 'Prénom', 1500)",
                         [(ref, "INSCRIT%03d" % ref) for ref in range(100, 100 + joueurs)])
    base.close()
    return evenement, fichier

def port_libre():
    """A port free now, below the range the system hands out for outgoing connections and port 0, so
    that the other tests running meanwhile are unlikely to take it before the companion does."""
    while True:
        port = random.randrange(20000, 32000)
        with socket.socket() as s:
            try:
                s.bind(("127.0.0.1", port))
                return port
            except OSError:
                continue


def journal_des_saisies(fichier):
    """Lines of the tournament's entry journal (out/<stem>_resultats.log), cut at CR and LF only, as the
    programs read it."""
    dossier, nom = os.path.split(fichier)
    chemin = os.path.join(dossier, "out", os.path.splitext(nom)[0] + "_resultats.log")
    if not os.path.exists(chemin):
        return []
    with open(chemin, encoding="utf-8", errors="replace", newline="") as f:
        return [l for l in re.split(r"\r\n|\r|\n", f.read()) if l.strip() and not l.startswith("#")]


def resultat_en_base(fichier, ref, ronde=1):
    with sqlite3.connect(fichier) as base:
        return base.execute("SELECT Rd%02dRes FROM JOUEUR WHERE Ref = ?" % ronde, (ref,)).fetchone()[0]


class Serveur:
    """The program serving one event headless; its standard error is kept for the assertions."""

    programme = PROGRAMME
    tubes = {}  # standard streams piped besides standard error

    def __init__(self, evenement, appdata, port=0, options=()):
        self.evenement, self.appdata = evenement, appdata
        # A temporary folder of its own: the last-resort store of journal lines is no other run's.
        self.temporaire = os.path.join(appdata, "tmp")
        os.makedirs(self.temporaire, exist_ok=True)
        self.processus = subprocess.Popen(
            [self.programme, "--sans-fenetre", "--evenement", evenement, "--port", str(port), *options],
            stderr=subprocess.PIPE, env=dict(os.environ, APPDATA=appdata, TMPDIR=self.temporaire), text=True,
            encoding="utf-8", errors="replace", **self.tubes)
        self.lignes = []
        self._pret = threading.Event()
        self.port = None
        threading.Thread(target=self._lire, daemon=True).start()
        if not self._pret.wait(DELAI) or self.port is None:
            self.arreter()
            raise RuntimeError("le serveur n'a pas démarré :\n" + "\n".join(self.lignes))

    def _lire(self):
        for ligne in self.processus.stderr:
            self.lignes.append(ligne.rstrip("\n"))
            m = re.search(r"à l'écoute sur le port (\d+)", ligne)
            if m and self.port is None:
                self.port = int(m.group(1))
                self._pret.set()
        self._pret.set()

    def journal(self, attendu=None, delai=None):
        """The log so far; with `attendu`, once that text is in it or after `delai` seconds (`DELAI`; the
        log reaches us through a pipe, after the reply that caused it)."""
        fin = time.monotonic() + (DELAI if delai is None else delai)
        while attendu is not None and attendu not in "\n".join(self.lignes) and time.monotonic() < fin:
            time.sleep(0.05)
        return "\n".join(self.lignes)

    def _attendre_fin(self):
        """Its exit code; killed when it has not ended within `DELAI` seconds of being asked to."""
        try:
            return self.processus.wait(DELAI)
        except subprocess.TimeoutExpired:
            self.processus.kill()
            return self.processus.wait()

    def arreter(self):
        if self.processus.poll() is None:
            self.processus.send_signal(signal.SIGTERM)
            return self._attendre_fin()
        return self.processus.returncode


class Pilote(Serveur):
    """The test program standing in for the window: the same server, driven by orders on its standard
    input (see tests/pilote_essai.cpp); it stops at the end of its input."""

    programme = PILOTE
    tubes = {"stdin": subprocess.PIPE, "stdout": subprocess.PIPE}

    def __init__(self, *arguments):
        super().__init__(*arguments)
        # Its answers read as they come, so that an order left unanswered ends the test instead of the read.
        self._reponses = queue.Queue()
        threading.Thread(target=lambda: [self._reponses.put(l) for l in self.processus.stdout], daemon=True).start()

    def reponse(self, *champs):
        """The answer line of one order: "ok ..." or "refus <message>"; an error after `DELAI` seconds
        without one."""
        try:
            self.processus.stdin.write("\t".join(champs) + "\n")
            self.processus.stdin.flush()
        except BrokenPipeError:
            raise Echec("le programme s'est arrêté (code %s) avant l'ordre « %s »\n%s"
                        % (self.processus.wait(), " ".join(champs), self.journal())) from None
        try:
            return self._reponses.get(timeout=DELAI).rstrip("\n")
        except queue.Empty:
            raise Echec("délai dépassé (%g s, PROGRAMME_DELAI) : la réponse à l'ordre « %s »\n%s"
                        % (DELAI, " ".join(champs), self.journal())) from None

    def ordre(self, *champs):
        """What follows "ok" in the answer; a refusal fails the test."""
        reponse = self.reponse(*champs)
        if reponse != "ok" and not reponse.startswith("ok "):
            raise RuntimeError(reponse + "\n" + self.journal())
        return reponse[3:]

    def arreter(self):
        if self.processus.poll() is None:
            self.processus.stdin.close()
            return self._attendre_fin()
        return self.processus.returncode


class Reponse:
    def __init__(self, statut, entetes, corps):
        self.statut, self.entetes, self.corps = statut, entetes, corps

    def entete(self, nom):
        for n, v in self.entetes:
            if n.lower() == nom.lower():
                return v
        return None

    def json(self):
        return json.loads(self.corps.decode("utf-8"))


class Appareil:
    """One device: keeps its cookie like a browser and talks to the server."""

    def __init__(self, port, nom="", source=None):
        """`source`: the loopback address the device connects from (one per phone, as on a network)."""
        self.port, self.nom, self.cookie, self.source = port, nom, None, source

    def requete(self, methode, chemin, corps=None, entetes=None, delai=None):
        tout = {"Host": "127.0.0.1:%d" % self.port}
        if self.cookie:
            tout["Cookie"] = "kuuid=" + self.cookie
        if self.nom:
            tout["X-Qoviweb-Appareil"] = self.nom
        donnees = None
        if corps is not None:
            donnees = corps if isinstance(corps, bytes) else json.dumps(corps).encode("utf-8")
            tout["Content-Type"] = "application/json"
        tout.update(entetes or {})
        connexion = http.client.HTTPConnection("127.0.0.1", self.port, timeout=DELAI if delai is None else delai,
                                               source_address=(self.source, 0) if self.source else None)
        try:
            connexion.request(methode, chemin, body=donnees, headers=tout)
            r = connexion.getresponse()
            reponse = Reponse(r.status, r.getheaders(), r.read())
        finally:
            connexion.close()
        for n, v in reponse.entetes:
            if n.lower() == "set-cookie" and v.startswith("kuuid="):
                self.cookie = v.split(";")[0][len("kuuid="):]
        return reponse

    def get(self, chemin, **k):
        return self.requete("GET", chemin, **k)

    def post(self, chemin, corps, **k):
        return self.requete("POST", chemin, corps, **k)


class WebSocket:
    """A minimal client of RFC 6455: text messages in, close frames noted."""

    def __init__(self, port, cookie=None, origine=None):
        self.s = socket.create_connection(("127.0.0.1", port), timeout=DELAI)
        cle = base64.b64encode(os.urandom(16)).decode()
        lignes = ["GET /ws HTTP/1.1", "Host: 127.0.0.1:%d" % port, "Upgrade: websocket", "Connection: Upgrade",
                  "Sec-WebSocket-Key: " + cle, "Sec-WebSocket-Version: 13"]
        if cookie:
            lignes.append("Cookie: kuuid=" + cookie)
        if origine:
            lignes.append("Origin: " + origine)
        self.s.sendall(("\r\n".join(lignes) + "\r\n\r\n").encode())
        tete = b""
        while b"\r\n\r\n" not in tete:
            morceau = self.s.recv(1)
            if not morceau:
                break
            tete += morceau
        self.statut = int(tete.split(b" ")[1]) if tete else 0
        self.fermeture = None

    def _exact(self, n):
        donnees = b""
        while len(donnees) < n:
            morceau = self.s.recv(n - len(donnees))
            if not morceau:
                raise ConnectionError("fermé")
            donnees += morceau
        return donnees

    def recevoir(self, delai=None):
        """The next text message as JSON, or None when the delay passes (`DELAI`) or the socket closes."""
        self.s.settimeout(DELAI if delai is None else delai)
        try:
            while True:
                b0, b1 = self._exact(2)
                n = b1 & 0x7F
                if n == 126:
                    n = struct.unpack(">H", self._exact(2))[0]
                elif n == 127:
                    n = struct.unpack(">Q", self._exact(8))[0]
                charge = self._exact(n)
                code = b0 & 0x0F
                if code == 1:
                    return json.loads(charge.decode("utf-8"))
                if code == 8:
                    self.fermeture = (struct.unpack(">H", charge[:2])[0], charge[2:].decode()) if len(charge) >= 2 else (1005, "")
                    return None
        except (socket.timeout, ConnectionError, OSError):
            return None

    def envoyer(self, texte):
        charge = texte.encode()
        masque = os.urandom(4)
        tete = bytes([0x81, 0x80 | len(charge)]) if len(charge) < 126 else bytes([0x81, 0x80 | 126]) + struct.pack(">H", len(charge))
        self.s.sendall(tete + masque + bytes(c ^ masque[i % 4] for i, c in enumerate(charge)))

    def fermer(self):
        self.s.close()


class AvecServeur:
    """Mixin of test cases: a fresh event and server per test."""

    planches = 4
    mot_de_passe = MOT_DE_PASSE

    def setUp(self):
        self.dossier = tempfile.mkdtemp(prefix="qoviweb_bn_")
        self.appdata = os.path.join(self.dossier, "appdata")
        os.makedirs(self.appdata)
        self.evenement, self.fichier = creer_evenement(os.path.join(self.dossier, "ev"), self.planches, self.mot_de_passe)
        self.serveur = Serveur(self.evenement, self.appdata)

    def tearDown(self):
        self.serveur.arreter()
        shutil.rmtree(self.dossier, ignore_errors=True)

    def relancer(self):
        self.assertEqual(self.serveur.arreter(), 0, self.serveur.journal())
        self.serveur = Serveur(self.evenement, self.appdata)

    def appareil(self, nom="", source=None):
        return Appareil(self.serveur.port, nom, source)
