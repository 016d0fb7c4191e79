"""A member of a server group played from Python: signed requests as the companions sign them, and a
small server that answers their polls and keeps every request they send it."""

import hashlib
import hmac
import http.client
import http.server
import json
import os
import threading
import time

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PrivateKey, Ed25519PublicKey
from cryptography.hazmat.primitives.asymmetric.x25519 import X25519PrivateKey, X25519PublicKey
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.hkdf import HKDF
from cryptography.hazmat.primitives.serialization import Encoding, PublicFormat

from ..outils import DELAI, Reponse

ITERATIONS = 600000
SIGNES = ["Groupe", "Membre", "Destinataire", "Nom", "Port", "Client", "Arbitre", "Relais", "Appareil", "Defi",
          "Heure", "Nonce"]


def cle_code(code, groupe):
    return hashlib.pbkdf2_hmac("sha256", code.encode(), ("qoviweb code " + groupe).encode(), ITERATIONS, 32)


def cle_arbitre(mot_de_passe, groupe):
    return hashlib.pbkdf2_hmac("sha256", mot_de_passe.encode(), ("qoviweb arbitre " + groupe).encode(),
                               ITERATIONS, 32)


def mac(cle, texte):
    return hmac.new(cle, texte.encode(), hashlib.sha256).hexdigest()


def texte_signe(methode, cible, corps, entetes):
    lignes = ["qoviweb groupe 1", methode, cible, hashlib.sha256(corps).hexdigest()]
    return "\n".join(lignes + [entetes.get("X-Qoviweb-" + n, "") for n in SIGNES])


def cle_publique(prive):
    return prive.public_key().public_bytes(Encoding.Raw, PublicFormat.Raw).hex()


def signature_membre(prive, texte):
    return prive.sign(("membre\n" + texte).encode()).hex()


def _brut(cle):
    return cle.public_bytes(Encoding.Raw, PublicFormat.Raw)


def _cle_scellement(secret, ephemere, destinataire, info):
    return HKDF(algorithm=hashes.SHA256(), length=32, salt=ephemere + destinataire, info=info).derive(secret)


def sceller_code(chiffrement, groupe, destinataire, code):
    """A new group code sealed for the member whose enciphering key (hex) is `chiffrement`."""
    pair = bytes.fromhex(chiffrement)
    ephemere = X25519PrivateKey.generate()
    info = ("qoviweb code du groupe\n%s\n%s" % (groupe, destinataire)).encode()
    cle = _cle_scellement(ephemere.exchange(X25519PublicKey.from_public_bytes(pair)), _brut(ephemere.public_key()),
                          pair, info)
    iv = os.urandom(12)
    return (_brut(ephemere.public_key()) + iv + AESGCM(cle).encrypt(iv, code.encode(), info)).hex()


def ouvrir_code(prive, groupe, destinataire, scelle):
    """The code sealed for `destinataire`, opened with the X25519 key `prive`; None when it is not ours."""
    octets = bytes.fromhex(scelle)
    ephemere, iv, chiffre = octets[:32], octets[32:44], octets[44:]
    info = ("qoviweb code du groupe\n%s\n%s" % (groupe, destinataire)).encode()
    cle = _cle_scellement(prive.exchange(X25519PublicKey.from_public_bytes(ephemere)), ephemere,
                          _brut(prive.public_key()), info)
    try:
        return AESGCM(cle).decrypt(iv, chiffre, info).decode()
    except Exception:
        return None


def texte_admission(groupe, parrain, nouveau, cle, chiffrement):
    return "\n".join(["admission", groupe, parrain, nouveau, cle, chiffrement])


def texte_fiche(groupe, membre, cle, chiffrement, adresse, entree):
    return "\n".join(["fiche", groupe, membre, cle, chiffrement, adresse, "%.3f" % entree])


def verifier(cle, texte, signature):
    """Whether `signature` is that member's (public key `cle`) of `texte`."""
    try:
        Ed25519PublicKey.from_public_bytes(bytes.fromhex(cle)).verify(bytes.fromhex(signature),
                                                                      ("membre\n" + texte).encode())
        return True
    except Exception:
        return False


def texte_reponse(groupe, repondant, demandeur, nonce, statut, corps):
    """What a member signs in its answer to another member's request of nonce `nonce`."""
    return "\n".join(["reponse", groupe, repondant, demandeur, nonce, str(statut), hashlib.sha256(corps).hexdigest()])


def empreinte(cle):
    """A key's fingerprint as the companions show it."""
    h = hashlib.sha256(cle.encode()).hexdigest()[:32]
    return " ".join(h[i:i + 4] for i in range(0, 32, 4))


class MembreSigne:
    """A member that knows the group code (not the referee password) and speaks from its own loopback
    address; `recues` lists (method, path, headers, body) of what the companions sent it."""

    def __init__(self, ip, nom="PC-X", ecoute=True, port_ecoute=0):
        self.ip, self.nom, self.id = ip, nom, os.urandom(6).hex()
        # Its own identity key, registered by its join; `charger_identite` takes a companion's.
        self.prive = Ed25519PrivateKey.generate()
        # Its key for what is sealed for it alone (a new group code); `codes` lists those it was sent.
        self.prive_chiffrement = X25519PrivateKey.generate()
        self.chiffrements, self.codes_scelles = {}, []
        # Whether it signs its replies (else they go unsigned, as from someone else at its address), and
        # the paths it answers its own way: path -> f(method, body) -> (status, reply).
        self.signe_reponses, self.speciales = True, {}
        self.recues, self.groupe, self.cle, self.serveur, self.port = [], None, None, None, 0
        # The key of the referee password when it holds it (`prendre_mot_de_passe`): it then answers
        # referee challenges as a companion does.
        self.cle_arbitre = None
        # The voucher of the member that admitted it, shown by its arrival.
        self.parrain, self.derniere = None, None
        # What its poll replies claim: its clock's lead, its entry time, a banner.
        self.avance, self.entree, self.annonce, self.membres, self.tournois = 0, 0, None, [], []
        # Entries of the group's list its poll replies hand on (`acte` makes its own), and what they say
        # it holds of each author (none: the key left out).
        self.actes, self.vus_actes = [], None
        # Seconds it holds its answer to an announcement; `ordre` lists ("recue" or "repondue", path,
        # sender) in the order they happened.
        self.retard_annonce, self.ordre, self._ordre_verrou = 0, [], threading.Lock()
        if ecoute:
            self._ecouter(port_ecoute)

    def _ecouter(self, port_ecoute=0):
        membre = self

        class Reception(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def _repondre(self):
                n = int(self.headers.get("Content-Length") or 0)
                corps = self.rfile.read(n) if n else b""
                membre.recues.append((self.command, self.path, dict(self.headers), corps))
                expediteur = self.headers.get("X-Qoviweb-Membre", "")
                membre._noter("recue", self.path, expediteur)
                if self.path == "/groupe/annonce":
                    time.sleep(membre.retard_annonce)
                statut, chemin = 200, self.path.split("?")[0]
                if chemin in membre.speciales:
                    statut, donnees = membre.speciales[chemin](self.command, corps)
                elif chemin == "/groupe/rejoindre" and self.command == "GET":
                    donnees = membre.presentation(self.headers.get("X-Qoviweb-Defi", ""))
                elif self.path == "/groupe/etat":
                    donnees = {"membre": {"id": membre.id, "nom": membre.nom, "adresse": "",
                                          "entree": membre.entree, "cle": membre.cle_publique,
                                          "chiffrement": membre.chiffrement},
                               "tournois": membre.tournois, "membres": membre.membres, "heure": time.time() + membre.avance,
                               "fiche": membre.fiche()}
                    if membre.annonce:
                        donnees["annonce"] = membre.annonce
                    if membre.actes:
                        donnees["actes"] = membre.actes
                    if membre.vus_actes is not None:
                        donnees["vus_actes"] = membre.vus_actes
                elif self.path == "/groupe/defi" and membre.cle_arbitre:
                    donnees = membre.reponse_defi(expediteur, json.loads(corps)["defi"])
                elif self.path == "/groupe/defi":  # a made-up proof: it does not know the password
                    donnees = {"defi": os.urandom(16).hex(), "preuve": os.urandom(32).hex()}
                else:
                    donnees = {"ok": True}
                    code = json.loads(corps or b"{}").get("groupe", {}).get("code_chiffre") if corps else None
                    if code:
                        membre.codes_scelles.append(code)
                texte = json.dumps(donnees).encode()
                self.send_response(statut)
                self.send_header("Content-Type", "application/json")
                if membre.signe_reponses:
                    t = texte_reponse(membre.groupe or "", membre.id, self.headers.get("X-Qoviweb-Membre", ""),
                                      self.headers.get("X-Qoviweb-Nonce", ""), statut, texte)
                    self.send_header("X-Qoviweb-Signature-Membre", signature_membre(membre.prive, t))
                    if chemin == "/groupe/rejoindre" and membre.cle:
                        self.send_header("X-Qoviweb-Signature", mac(membre.cle, "reponse\n" + t))
                self.send_header("Content-Length", str(len(texte)))
                self.end_headers()
                self.wfile.write(texte)
                membre._noter("repondue", self.path, expediteur)

            do_GET = do_POST = _repondre

        self.serveur = http.server.ThreadingHTTPServer((self.ip, port_ecoute), Reception)
        self.port = self.serveur.server_address[1]
        threading.Thread(target=self.serveur.serve_forever, daemon=True).start()

    def _noter(self, quoi, chemin, expediteur):
        with self._ordre_verrou:
            self.ordre.append((quoi, chemin, expediteur))

    @property
    def cle_publique(self):
        return cle_publique(self.prive)

    @property
    def chiffrement(self):
        return _brut(self.prive_chiffrement.public_key()).hex()

    def ouvrir(self, scelle):
        return ouvrir_code(self.prive_chiffrement, self.groupe, self.id, scelle)

    def charger_identite(self, hexa):
        self.prive = Ed25519PrivateKey.from_private_bytes(bytes.fromhex(hexa))

    def prendre_mot_de_passe(self, mot_de_passe):
        self.cle_arbitre = cle_arbitre(mot_de_passe, self.groupe)

    def reponse_defi(self, demandeur, defi):
        """Its answer to member `demandeur`'s referee challenge, proving the password it holds."""
        notre = os.urandom(16).hex()
        preuve = mac(self.cle_arbitre, "\n".join(["reponse arbitre", self.groupe, self.id, demandeur, defi, notre]))
        texte = "\n".join(["reponse defi", self.groupe, self.id, demandeur, defi, notre, preuve])
        return {"defi": notre, "preuve": preuve, "signature": signature_membre(self.prive, texte)}

    def fermer(self):
        if self.serveur:
            self.serveur.shutdown()
            self.serveur.server_close()

    def envoyer(self, port, methode, cible, corps=None, entetes=None, source=None):
        """One raw request to the companion on `port`, from our address (or `source`)."""
        tout = {"Host": "127.0.0.1:%d" % port}
        if corps is not None:
            tout["Content-Type"] = "application/json"
        tout.update(entetes or {})
        connexion = http.client.HTTPConnection("127.0.0.1", port, timeout=DELAI,
                                               source_address=(source or self.ip, 0))
        try:
            connexion.request(methode, cible, body=corps, headers=tout)
            r = connexion.getresponse()
            return Reponse(r.status, r.getheaders(), r.read())
        finally:
            connexion.close()

    def entetes(self, destinataire, methode, cible, corps=b"", cle=None, decalage=0, **autres):
        """The headers of a request signed with `cle` (our code key by default) and with our identity
        key, whatever member id `Membre=` claims."""
        e = {"X-Qoviweb-Groupe": self.groupe, "X-Qoviweb-Membre": self.id, "X-Qoviweb-Destinataire": destinataire,
             "X-Qoviweb-Nom": self.nom.replace(" ", "%20"), "X-Qoviweb-Port": str(self.port),
             "X-Qoviweb-Heure": str(round(time.time() + decalage)), "X-Qoviweb-Nonce": os.urandom(16).hex()}
        e.update({"X-Qoviweb-" + n: v for n, v in autres.items()})
        texte = texte_signe(methode, cible, corps, e)
        e["X-Qoviweb-Signature"] = mac(cle or self.cle, "signature\n" + texte)
        e["X-Qoviweb-Signature-Membre"] = signature_membre(self.prive, texte)
        return e

    def signe(self, port, destinataire, methode, cible, donnees=None, **k):
        corps = json.dumps(donnees).encode() if donnees is not None else None
        e = self.entetes(destinataire, methode, cible, corps or b"", **k)
        self.derniere = e
        return self.envoyer(port, methode, cible, corps, e), e

    def rejoindre(self, port, code):
        presentation = json.loads(self.envoyer(port, "GET", "/groupe/rejoindre").corps)
        self.groupe, self.cle = presentation["groupe"], cle_code(code, presentation["groupe"])
        corps = {"membre": {"id": self.id, "nom": self.nom, "port": self.port, "cle": self.cle_publique,
                            "chiffrement": self.chiffrement}}
        r, _ = self.signe(port, presentation["membre"], "POST", "/groupe/rejoindre", corps)
        if r.statut == 200:
            self.chiffrements.update({m["id"]: m.get("chiffrement", "") for m in r.json()["membres"]})
            self.parrain = {"id": presentation["membre"], "signature": r.json()["admission"]}
        return r

    def fiche(self, prive=None, **autres):
        """Its own record as it signs it (with `prive` instead of its key, fields replaced by `autres`)."""
        f = {"groupe": self.groupe or "", "id": self.id, "cle": self.cle_publique, "chiffrement": self.chiffrement,
             "adresse": "%s:%d" % (self.ip, self.port), "entree": self.entree}
        f.update(autres)
        f["signature"] = signature_membre(prive or self.prive, texte_fiche(
            f["groupe"], f["id"], f["cle"], f["chiffrement"], f["adresse"], f["entree"]))
        return f

    def presentation(self, defi=""):
        """The join's first step as a companion answers it, signing the asker's challenge."""
        p = {"groupe": self.groupe, "membre": self.id, "heure": time.time(), "cle": self.cle_publique}
        if defi:
            p["signature"] = signature_membre(self.prive, "\n".join(["presentation", self.groupe, self.id, defi]))
        return p

    def public(self, **autres):
        """Its public form as a companion lists it; `autres` replaces fields."""
        d = {"id": self.id, "nom": self.nom, "adresse": "%s:%d" % (self.ip, self.port), "entree": self.entree,
             "cle": self.cle_publique, "chiffrement": self.chiffrement}
        d.update(autres)
        return d

    def acte(self, numero, ordre, genre, preuve=None, **champs):
        """An entry of the group's list of its own, signed with its key in the companions' field order;
        without the referee password its proof is made up."""
        a = {"auteur": self.id, "numero": numero, "ordre": ordre, "heure": float(round(time.time(), 3)),
             "genre": genre}
        a.update(champs)
        texte = "acte\n" + self.groupe + "\n" + json.dumps(a, separators=(",", ":"), ensure_ascii=False)
        a["preuve"] = preuve or (mac(self.cle_arbitre, texte) if self.cle_arbitre else os.urandom(32).hex())
        a["signature"] = signature_membre(self.prive, texte + "\n" + a["preuve"])
        return a

    def arrivee(self):
        """The body of its arrival announcement, as a companion sends it after its join."""
        return {"type": "arrivee", "membre": {"id": self.id, "nom": self.nom, "cle": self.cle_publique,
                                              "chiffrement": self.chiffrement}, "parrain": self.parrain}
