#!/usr/bin/env python3
"""Stand-in for the federation's administration site, on 127.0.0.1 only.

Arguments: the file where the chosen port is written, the folder that receives the uploaded files,
then the accepted "number:password" pairs. A number whose password is "muet" logs in but never
confirms an upload.
"""
import email.parser
import http.server
import os
import sys
import urllib.parse

PORT_FILE, RECUS = sys.argv[1], sys.argv[2]
COMPTES = dict(a.split(":", 1) for a in sys.argv[3:])
AFFICHE = {}

CONNEXION = """<html><body><form method="post" action="Default.aspx">
<input type="hidden" name="__VIEWSTATE" value="etat0"/>
<input name="ctl00$TextLogin"/><input name="ctl00$TextPassword" type="password"/>
</form></body></html>"""


def gestion(numero, message=""):
    lien = "Désactiver l'affichage" if AFFICHE.get(numero) else "Activer l'affichage"
    return f"""<html><body><form method="post" action="MonTournoi.aspx">
<input type="hidden" name="__VIEWSTATE" value="etat-{numero}"/>
<input type="hidden" name="numero" value="{numero}"/>
<span id="ctl00_ContentPlaceHolderMain_LabelSousTitre">Gestion du Tournoi Open {numero}</span>
<span id="ctl00_ContentPlaceHolderMain_LabelError">{message}</span>
<input type="file" name="ctl00$ContentPlaceHolderMain$UploadDade"/>
<a id="ctl00_ContentPlaceHolderMain_CmdAfficherTournoi" href="#">{lien}</a>
</form></body></html>"""


def champs_multipart(entetes, corps):
    message = email.parser.BytesParser().parsebytes(
        b"Content-Type: " + entetes["Content-Type"].encode() + b"\r\n\r\n" + corps)
    champs, fichiers = {}, {}
    for partie in message.get_payload():
        nom = partie.get_param("name", header="content-disposition")
        if partie.get_filename() is not None:
            fichiers[nom] = (partie.get_filename(), partie.get_payload(decode=True))
        else:
            champs[nom] = partie.get_payload(decode=True).decode("utf-8")
    return champs, fichiers


class Site(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def repondre(self, page):
        octets = page.encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(octets)))
        self.end_headers()
        self.wfile.write(octets)

    def do_GET(self):
        self.repondre(CONNEXION)

    def do_POST(self):
        corps = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if self.path.endswith("/Default.aspx"):
            champs = dict(urllib.parse.parse_qsl(corps.decode("utf-8")))
            numero = champs.get("ctl00$TextLogin", "")
            if COMPTES.get(numero) == champs.get("ctl00$TextPassword"):
                self.repondre(gestion(numero))
            else:
                self.repondre(CONNEXION)
            return
        if self.headers.get("Content-Type", "").startswith("multipart/"):
            champs, fichiers = champs_multipart(self.headers, corps)
        else:
            champs, fichiers = dict(urllib.parse.parse_qsl(corps.decode("utf-8"))), {}
        numero = champs.get("numero", "")
        if champs.get("__EVENTTARGET", "").endswith("CmdUploadDade"):
            if COMPTES.get(numero) == "muet":
                self.repondre(gestion(numero, "Erreur interne"))
                return
            nom, octets = fichiers["ctl00$ContentPlaceHolderMain$UploadDade"]
            with open(os.path.join(RECUS, os.path.basename(nom)), "wb") as f:
                f.write(octets)
            self.repondre(gestion(numero, "Transfert achevé"))
        else:
            AFFICHE[numero] = not AFFICHE.get(numero)
            self.repondre(gestion(numero))


serveur = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Site)
with open(PORT_FILE + ".tmp", "w") as f:
    f.write(str(serveur.server_address[1]))
os.replace(PORT_FILE + ".tmp", PORT_FILE)
serveur.serve_forever()
