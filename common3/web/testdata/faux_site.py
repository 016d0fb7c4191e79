#!/usr/bin/env python3
"""Fake outside sites for the tests, on 127.0.0.1: downloads, the event site, the federation's
administration and public sites, the update site, the ticketing service. Prints its port, then serves
until killed.
Every request is kept; GET /journal returns them as JSON."""
import base64
import email.utils
import http.server
import json
import re
import sys
import threading
import time
import urllib.parse

VERROU = threading.Lock()
JOURNAL = []
# Event site: event -> {tag: (bytes, rang, nom, maj)}
EVENEMENTS = {"12.3": {}, "12.4": {}}
MOTS_DE_PASSE = {"12.3": "secret", "12.4": "secret"}
SESSIONS_EV = {}
# Federation administration: one tournament, its display state and the uploaded file.
ADMIN = {"affiche": False, "fichier": None, "vs": 0, "sessions": set()}
DADE = b"\x00\x01\x00\x00Standard Jet DB\x00" + bytes(range(256)) * 4

# Federation tournaments a test deposited (POST /pub/depot?trn=<number>), served before the fixed ones.
TOURNOIS = {}

# Any file a test deposited (POST /depot/<name>), served by GET /depot/<name>.
DEPOTS = {}

# FIDE rating list: the zip a test deposited (POST /fide/depot?date=<HTTP date>).
FIDE = {"contenu": b"", "date": None}

# Ticketing service: attendee list, and the fixed answers of the other event numbers.
BILLETS = json.dumps([{"id": "1", "firstname": "Zoé", "name": "DUPONT", "custom": {"Code FFE": "A12345"}},
                      {"id": "2", "firstname": "Jean", "name": "MARTIN", "custom": {}}],
                     ensure_ascii=False).encode()
REPONSES_BILLETS = {
    "vide": (200, b"[]"),
    "bom": (200, b"\xef\xbb\xbf" + BILLETS),
    "403": (403, b'{"error": "forbidden"}'),
    "500": (500, b"panne"),
    "objet": (200, b'{"autre": 1}'),
    "message": (200, json.dumps({"error": "", "message": "Événement inconnu"}).encode()),
    "description": (200, b'{"error": 0, "message": null, "description": 42}'),
    "pasjson": (200, b"<html>erreur</html>"),
    "latin1": (200, '[{"nom": "é"}]'.encode("latin-1")),
    "texte": (200, b'"liste"'),
    "nombre": (200, b"42"),
    "nul": (200, b"null"),
    "profond": (200, b"[" * 100 + b"]" * 100),
}


def multipart(corps, type_contenu):
    frontiere = re.search(r"boundary=(\S+)", type_contenu).group(1).encode()
    champs, fichiers = {}, {}
    for partie in corps.split(b"--" + frontiere)[1:-1]:
        tete, _, valeur = partie[2:].partition(b"\r\n\r\n")
        valeur = valeur[:-2]
        nom = re.search(rb'name="([^"]*)"', tete).group(1).decode()
        nom_fichier = re.search(rb'filename="([^"]*)"', tete)
        if nom_fichier:
            fichiers[nom] = (nom_fichier.group(1).decode(), valeur)
        else:
            champs[nom] = valeur.decode()
    return champs, fichiers


class Gestion(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def repondre(self, code=200, corps=b"", type_contenu="text/html; charset=utf-8", entetes=()):
        self.send_response(code)
        if type_contenu:
            self.send_header("Content-Type", type_contenu)
        for nom, valeur in entetes:
            self.send_header(nom, valeur)
        self.send_header("Content-Length", str(len(corps)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(corps)

    def lire_corps(self):
        n = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(n) if n else b""

    def traiter(self):
        url = urllib.parse.urlsplit(self.path)
        requete = dict(urllib.parse.parse_qsl(url.query))
        corps = self.lire_corps() if self.command == "POST" else b""
        if url.path not in ("/journal", "/etat_admin", "/doc"):
            with VERROU:
                JOURNAL.append({"methode": self.command, "chemin": self.path,
                                "entetes": {k.lower(): v for k, v in self.headers.items()},
                                "corps": base64.b64encode(corps).decode()})
        for prefixe, fonction in ROUTES:
            if url.path.startswith(prefixe):
                return fonction(self, url.path, requete, corps)
        self.repondre(404, b"introuvable")

    do_GET = do_POST = do_HEAD = traiter

    # -- downloads
    def journal(self, chemin, q, corps):
        with VERROU:
            self.repondre(200, json.dumps(JOURNAL).encode(), "application/json")

    def fichier(self, chemin, q, corps):
        taille = int(q.get("taille", "1000"))
        self.repondre(200, bytes(i % 251 for i in range(taille)), "application/octet-stream")

    def sans_taille(self, chemin, q, corps):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.end_headers()
        self.wfile.write(b"x" * int(q.get("taille", "3000")))

    def coupe(self, chemin, q, corps):
        self.send_response(200)
        self.send_header("Content-Length", q.get("annonce", "2048"))
        self.end_headers()
        self.wfile.write(b"y" * int(q.get("envoye", "1000")))
        self.wfile.flush()
        self.close_connection = True

    def taille_illisible(self, chemin, q, corps):
        self.send_response(200)
        self.send_header("Content-Length", "douze")
        self.end_headers()
        self.wfile.write(b"abc")

    def lent(self, chemin, q, corps):
        time.sleep(float(q.get("secondes", "3")))
        self.repondre(200, b"enfin")

    def statut(self, chemin, q, corps):
        self.repondre(int(q.get("code", "500")), b"erreur")

    def redirige(self, chemin, q, corps):
        self.repondre(int(q.get("code", "302")), b"", None, [("Location", q.get("vers", "/fichier")),
                                        ("Set-Cookie", "suivi=1; Path=/")])

    def page(self, chemin, q, corps):
        texte = q.get("texte", "café").encode(q.get("encodage", "utf-8"))
        annonce = q.get("charset")
        self.repondre(200, texte + bytes.fromhex(q.get("hex", "")),
                      "text/html" + ("; charset=" + annonce if annonce else ""))

    def infos(self, chemin, q, corps):
        entetes = []
        if "date" in q:
            entetes.append(("Last-Modified", q["date"]))
        self.send_response(200)
        for nom, valeur in entetes:
            self.send_header(nom, valeur)
        if "taille" in q:
            self.send_header("Content-Length", q["taille"])
        self.end_headers()

    def echo(self, chemin, q, corps):
        self.repondre(200, json.dumps({"methode": self.command,
                                       "entetes": {k.lower(): v for k, v in self.headers.items()},
                                       "corps": corps.decode("latin-1")}).encode(), "application/json")

    # -- event site
    def putevent(self, chemin, q, corps):
        jeton = None
        cookie = self.headers.get("Cookie", "")
        m = re.search(r"ev=(\w+)", cookie)
        if m:
            jeton = m.group(1)
        if self.command == "GET":
            return self.repondre(200, b"<form><input name='event_id'><input name='password'></form>", entetes=[
                ("Set-Cookie", "ev=%d; Path=/" % time.monotonic_ns())])
        type_contenu = self.headers.get("Content-Type", "")
        if type_contenu.startswith("multipart/"):
            champs, fichiers = multipart(corps, type_contenu)
        else:
            champs, fichiers = dict(urllib.parse.parse_qsl(corps.decode())), {}
        act = champs.get("act")
        if act == "Connexion":
            ev = champs.get("event_id")
            if MOTS_DE_PASSE.get(ev) != champs.get("password") or not jeton:
                return self.repondre(200, "<p id='result'>Mot de passe refusé</p>".encode())
            SESSIONS_EV[jeton] = ev
            if ev == "12.4":
                return self.repondre(200, b"<p>Connexion OK</p><p>Titre avec &amp; refus\xc3\xa9</p>")
            return self.repondre(200, self.liste(ev, "<p>Connexion OK</p><input type=file name=fileToUpload>"))
        ev = SESSIONS_EV.get(jeton)
        if ev is None:
            return self.repondre(200, "<span id=\"result\">Non connecté</span>".encode())
        if act == "Upload":
            nom, contenu = fichiers["fileToUpload"]
            if "refus" in nom:
                return self.repondre(200, "<span id=\"result\">Fichier refusé</span>".encode())
            if "muet" in nom:
                return self.repondre(200, b"<p>rien</p>")
            doc = json.loads(contenu)
            EVENEMENTS[ev][nom[2:-5]] = (contenu, doc.get("rang", 0), doc["info"]["nom"], doc.get("maj", ""))
            bavard = "<span id=\"result\">Reçu %s </span>" % nom if "bavard" in nom else ""
            return self.repondre(200, (bavard + "<span id=\"result\">OK</span>").encode())
        if act == "Supprimer":
            tag = champs.get("tag")
            if tag not in EVENEMENTS[ev]:
                return self.repondre(200, self.liste(ev, "<span id=\"result\">Tournoi inconnu</span>"))
            del EVENEMENTS[ev][tag]
            return self.repondre(200, self.liste(ev, "<span id=\"result\">OK</span>"))
        self.repondre(400, b"?")

    def liste(self, ev, tete):
        lignes = [tete, "<table>"]
        for tag, (_, rang, nom, maj) in sorted(EVENEMENTS[ev].items(), key=lambda e: (e[1][1], e[0])):
            lignes.append("<tr><td id='tnom_%s'>%s</td>" % (tag, nom))
            if maj:
                lignes.append("<td id='tmaj_%s'>%s</td>" % (tag, maj))
            lignes.append("</tr>")
        lignes.append("</table>")
        return "\n".join(lignes).encode()

    def doc(self, chemin, q, corps):
        self.repondre(200, EVENEMENTS[q["ev"]][q["tag"]][0], "application/json")

    # -- federation administration (ASP.NET-like)
    def admin(self, chemin, q, corps):
        cookie = self.headers.get("Cookie", "")
        if chemin == "/admin" and self.command == "GET":
            return self.repondre(200, self.formulaire_login(""))
        champs = dict(urllib.parse.parse_qsl(corps.decode())) if self.command == "POST" and \
            not self.headers.get("Content-Type", "").startswith("multipart/") else {}
        if chemin == "/admin/Default.aspx":
            ok = (champs.get("ctl00$TextLogin") == "60000" and champs.get("ctl00$TextPassword") == " mdp ffe"
                  and champs.get("__VIEWSTATE") == "login&1" and champs.get("ctl00$CmdLogin.x") == "3")
            if not ok:
                return self.repondre(200, self.formulaire_login("Identifiant incorrect"))
            jeton = str(time.monotonic_ns())
            ADMIN["sessions"].add(jeton)
            return self.repondre(302, b"", None, [("Location", "/admin/MonTournoi.aspx"),
                                                  ("Set-Cookie", "ASP.NET_SessionId=%s; Path=/" % jeton)])
        m = re.search(r"ASP.NET_SessionId=(\d+)", cookie)
        if not m or m.group(1) not in ADMIN["sessions"]:
            return self.repondre(200, self.formulaire_login("Session expirée"))
        if self.command == "GET":
            return self.repondre(200, self.gestion(""))
        type_contenu = self.headers.get("Content-Type", "")
        if type_contenu.startswith("multipart/"):
            champs, fichiers = multipart(corps, type_contenu)
        else:
            fichiers = {}
        if champs.get("__VIEWSTATE") != "gestion%d" % ADMIN["vs"]:
            return self.repondre(200, self.gestion("État de page périmé"))
        cible = champs.get("__EVENTTARGET")
        if cible == "ctl00$ContentPlaceHolderMain$CmdUploadDade":
            nom, contenu = fichiers["ctl00$ContentPlaceHolderMain$UploadDade"]
            if "refus" in nom:
                return self.repondre(200, self.gestion("Fichier non conforme"))
            if "muet" in nom:
                return self.repondre(200, self.gestion(""))
            ADMIN["fichier"] = (nom, contenu)
            return self.repondre(200, self.gestion("Transfert ACHEVÉ"))
        if cible == "ctl00$ContentPlaceHolderMain$CmdAfficherTournoi":
            ADMIN["affiche"] = not ADMIN["affiche"]
            return self.repondre(200, self.gestion(""))
        self.repondre(200, self.gestion("?"))

    def formulaire_login(self, erreur):
        return ("<form method=post><input type=hidden name=__VIEWSTATE value='login&amp;1'>"
                "<INPUT TYPE=HIDDEN NAME=__EVENTVALIDATION>"
                "<input name='ctl00$TextLogin'><span id=err>%s</span></form>" % erreur).encode()

    def gestion(self, message):
        ADMIN["vs"] += 1
        lien = "Désactiver l'Affichage" if ADMIN["affiche"] else "Activer l'affichage"
        return ("<form><input type=hidden name=__VIEWSTATE value='gestion%d'>"
                "<input type=hidden name=__EVENTTARGET value='x'>"
                "<h1 id='ctl00_ContentPlaceHolderMain_LabelSousTitre'>Gestion du Tournoi  Open d'été </h1>"
                "<span id='ctl00_ContentPlaceHolderMain_LabelError'>%s</span>"
                "<input type=file name='ctl00$ContentPlaceHolderMain$UploadDade'>"
                "<a id='ctl00_ContentPlaceHolderMain_CmdAfficherTournoi'>%s</a></form>"
                % (ADMIN["vs"], message, lien)).encode()

    def etat_admin(self, chemin, q, corps):
        nom, contenu = ADMIN["fichier"] or ("", b"")
        self.repondre(200, json.dumps({"affiche": ADMIN["affiche"], "nom": nom,
                                       "contenu": base64.b64encode(contenu).decode()}).encode(),
                      "application/json")

    # -- federation public site
    def fiche(self, chemin, q, corps):
        if q.get("Ref") != "60000":
            return self.repondre(200, b"<span id='ctl00_ContentPlaceHolderMain_LabelNom'></span>")
        champs = {"Nom": "Open d'&eacute;t&eacute;", "Lieu": "75 - Paris", "Dates":
                  "samedi 4 juillet 2026 - dimanche 12 juillet 2026", "NbrRondes": "9",
                  "Appariements": "Suisse", "EloRapide": "", "EloBlitz": "", "EloFide": "oui"}
        corps_page = "".join("<span id='ctl00_ContentPlaceHolderMain_Label%s'>%s</span>" % c
                             for c in champs.items())
        self.repondre(200, corps_page.encode("iso-8859-1", "xmlcharrefreplace"), "text/html; charset=iso-8859-1")

    def tournoi(self, chemin, q, corps):
        numero = chemin.split("/")[-2]
        if numero in TOURNOIS:
            return self.repondre(200, TOURNOIS[numero], "application/octet-stream")
        if numero == "60000":
            return self.repondre(200, DADE, "application/octet-stream")
        if numero == "60001":
            return self.repondre(200, b"<html>Erreur</html>")
        if numero == "60500":
            return self.repondre(500, b"panne")
        self.repondre(404, b"introuvable")

    def depot_tournoi(self, chemin, q, corps):
        TOURNOIS[q.get("trn", "")] = corps
        self.repondre(200, b"ok")


    # -- ticketing service: the event number chooses the answer; any other number gets the list
    def billets(self, chemin, q, corps):
        parties = chemin.split("/")
        if len(parties) != 5 or parties[4] != "attendees" or q.get("version") != "1":
            return self.repondre(404, b"introuvable")
        mode = urllib.parse.unquote(parties[3])
        if mode in REPONSES_BILLETS:
            code, corps_reponse = REPONSES_BILLETS[mode]
            return self.repondre(code, corps_reponse, "application/json")
        requete = urllib.parse.urlsplit(self.path).query
        if mode == "bavard":  # a server message that echoes the key, with control characters
            message = "Clé\tinvalide\x07 : " + q.get("key", "") + " " + "x" * 300
            return self.repondre(200, json.dumps({"error": "", "message": message}).encode(), "application/json")
        if mode == "lent":
            time.sleep(3)
        elif mode == "redirige":
            return self.repondre(302, b"", None, [("Location", "/api/event/suivi/attendees?" + requete)])
        elif mode == "redirige_http":
            return self.repondre(302, b"", None, [("Location", "http://exemple.invalid/api/event/x/attendees?"
                                                   + requete)])
        elif mode == "gros":
            return self.repondre(200, b" " * (51 << 20) + b"[]", "application/json")
        self.repondre(200, BILLETS, "application/json")

    # -- FIDE rating list: ?mode=sans_taille (no length), lent (slow blocks), attente (a late answer, HEAD
    # included), panne (error 500)
    def fide(self, chemin, q, corps):
        if chemin == "/fide/depot":
            FIDE["contenu"], FIDE["date"] = corps, q.get("date")
            return self.repondre(200, b"ok")
        mode = q.get("mode", "")
        if mode == "panne":
            return self.repondre(500, b"panne")
        if mode == "attente":
            time.sleep(float(q.get("secondes", "8")))
        contenu = FIDE["contenu"]
        self.send_response(200)
        self.send_header("Content-Type", "application/zip")
        if FIDE["date"]:
            self.send_header("Last-Modified", FIDE["date"])
        if mode != "sans_taille":
            self.send_header("Content-Length", str(len(contenu)))
        self.end_headers()
        if self.command == "HEAD":
            return
        bloc = 2048 if mode == "lent" else max(len(contenu), 1)
        try:
            for i in range(0, len(contenu), bloc):
                self.wfile.write(contenu[i:i + bloc])
                if mode == "lent":
                    self.wfile.flush()
                    time.sleep(0.05)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client stopped the download

    def depot(self, chemin, q, corps):
        if self.command == "POST":
            DEPOTS[chemin] = corps
            return self.repondre(200, b"ok")
        if chemin not in DEPOTS:
            return self.repondre(404, b"introuvable")
        self.repondre(200, DEPOTS[chemin], "application/octet-stream")

    # -- update site
    def versions(self, chemin, q, corps):
        variante = chemin.split("/")[2]
        liste = {"standard": {"version": "0.7.0.1", "zip": "https://maj.example/q.zip"},
                 "beta": {"version": "0.7.1.0 beta", "zip": "https://maj.example/b.zip", "notes": ""},
                 "notes": "https://maj.example/notes"}
        corps_liste = json.dumps(liste).encode()
        if variante == "bom":
            corps_liste = b"\xef\xbb\xbf" + corps_liste
        elif variante == "nouvelle":  # newer than any program under test
            corps_liste = json.dumps({"standard": {"version": "99.0.0.0", "zip": "https://maj.example/q.zip"},
                                      "notes": "https://maj.example/notes"}).encode()
        elif variante == "ancienne":  # nothing newer than the programs under test
            corps_liste = json.dumps({"standard": {"version": "0.1.0.0", "zip": "https://maj.example/v.zip"}}).encode()
        elif variante == "tableau":
            corps_liste = b"[1, 2]"
        elif variante == "casse":
            corps_liste = b"{ pas du json"
        elif variante == "latin1":
            corps_liste = '{"notes": "é"}'.encode("latin-1")
        self.repondre(200, corps_liste, "application/json")


ROUTES = [("/journal", Gestion.journal), ("/fichier", Gestion.fichier), ("/sans_taille", Gestion.sans_taille),
          ("/coupe", Gestion.coupe), ("/taille_illisible", Gestion.taille_illisible), ("/lent", Gestion.lent),
          ("/statut", Gestion.statut), ("/redirige", Gestion.redirige), ("/page", Gestion.page),
          ("/infos", Gestion.infos), ("/echo", Gestion.echo), ("/doc", Gestion.doc), ("/ev/putevent", Gestion.putevent),
          ("/etat_admin", Gestion.etat_admin), ("/admin", Gestion.admin),
          ("/pub/FicheTournoi.aspx", Gestion.fiche), ("/pub/tournois/Id/", Gestion.tournoi),
          ("/pub/depot", Gestion.depot_tournoi), ("/depot/", Gestion.depot),
          ("/maj/", Gestion.versions), ("/fide/", Gestion.fide), ("/api/event/", Gestion.billets)]

if __name__ == "__main__":
    serveur = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Gestion)
    print(serveur.server_address[1], flush=True)
    serveur.serve_forever()
