"""Who becomes a member, and whose word a member takes: a PC enters the group only once the arbiter
admits it (or it proves the referee password), a newcomer takes a group only from a member it can
trust, only the arbiter changes the code or removes members; and between members, every answer is
signed by the member that gives it, one member's load refuses only itself, a tag stays with the
member that published it first, and a slow member holds up no one."""

import http.client
import http.server
import json
import os
import threading
import time

from .groupe import CODE, SocleGroupe, attendre
from .membre_signe import (MembreSigne, cle_code, empreinte, mac, sceller_code, signature_membre,
                           texte_admission, texte_reponse, verifier)
from ..outils import DELAI, Appareil, resultat_en_base


class Intermediaire:
    """A stranger on the path to a companion (no code, no key): it passes every request on and may
    rewrite the replies (`retouche(path, body) -> body`)."""

    def __init__(self, ip, port_cible, retouche):
        intermediaire = self

        class Passage(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def _passer(self):
                n = int(self.headers.get("Content-Length") or 0)
                corps = self.rfile.read(n) if n else None
                connexion = http.client.HTTPConnection("127.0.0.1", port_cible, timeout=DELAI)
                entetes = {k: v for k, v in self.headers.items() if k.lower() != "content-length"}
                connexion.request(self.command, self.path, body=corps, headers=entetes)
                r = connexion.getresponse()
                texte = retouche(self.path, r.read())
                self.send_response(r.status)
                for k, v in r.getheaders():
                    if k.lower() not in ("content-length", "connection", "transfer-encoding"):
                        self.send_header(k, v)
                self.send_header("Content-Length", str(len(texte)))
                self.end_headers()
                self.wfile.write(texte)
                connexion.close()

            do_GET = do_POST = _passer

        self.serveur = http.server.ThreadingHTTPServer((ip, 0), Passage)
        self.adresse = "%s:%d" % (ip, self.serveur.server_address[1])
        threading.Thread(target=self.serveur.serve_forever, daemon=True).start()

    def fermer(self):
        self.serveur.shutdown()
        self.serveur.server_close()


class Admission(SocleGroupe):
    def test_entree_admise_par_l_arbitre(self):
        """A code holder is held at the join until A's arbiter admits it, its fingerprint shown; until
        then it is a member nowhere, and its own arrival announcement adds it nowhere either."""
        self.demarrer("AB")
        self.former("AB")
        port = {tag: self.membres[tag]["port"] for tag in "AB"}
        ids = {tag: self.id_membre(tag) for tag in "AB"}
        x = self.membre("127.0.0.2", "PC-X")
        for _ in range(2):
            attente = x.rejoindre(port["A"], CODE)
            self.assertEqual(attente.statut, 409, attente.corps)
            self.assertEqual((attente.json()["attente"], attente.json()["empreinte"]),
                             (True, empreinte(x.cle_publique)))
        self.compter("A", "PC-X (127.0.0.2:%d) demande à entrer dans le groupe, empreinte %s" % (
            x.port, empreinte(x.cle_publique)))
        attentes = json.loads(self.compagnons["A"].commande("attentes")[0][3:])
        self.assertEqual([(a["nom"], a["empreinte"]) for a in attentes], [("PC-X", empreinte(x.cle_publique))])

        # Not a member: polls and relays refused; an arrival with no voucher, one it signed itself or
        # one claiming A without A's signature adds it nowhere.
        self.assertEqual(x.signe(port["A"], ids["A"], "GET", "/groupe/etat")[0].statut, 403)
        resultat = {"tag": "B", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"}
        self.assertEqual(x.signe(port["B"], ids["B"], "POST", "/api/resultat", resultat, Relais="1")[0].statut, 403)
        texte = texte_admission(x.groupe, x.id, x.id, x.cle_publique, x.chiffrement)
        for parrain in (None, {"id": x.id, "signature": signature_membre(x.prive, texte)},
                        {"id": ids["A"], "signature": signature_membre(x.prive, texte)}):
            x.parrain = parrain
            arrivee, _ = x.signe(port["B"], ids["B"], "POST", "/groupe/annonce", x.arrivee())
            self.assertEqual(arrivee.statut, 403, (parrain, arrivee.corps))
        for tag in "AB":
            self.assertNotIn(x.id, self.texte_etat(tag), tag)
        self.assertEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)

        # Admitted on A: its join is answered, signed by A under the code, and B takes its arrival.
        self.assertEqual(self.compagnons["A"].commande("admettre", empreinte(x.cle_publique))[0], 'ok "PC-X"')
        r = x.rejoindre(port["A"], CODE)
        self.assertEqual(r.statut, 200, r.corps)
        t = texte_reponse(x.groupe, ids["A"], x.id, x.derniere["X-Qoviweb-Nonce"], 200, r.corps)
        self.assertTrue(verifier(self.cle_publique("A"), t, r.entete("X-Qoviweb-Signature-Membre")))
        self.assertEqual(r.entete("X-Qoviweb-Signature"), mac(x.cle, "reponse\n" + t))
        arrivee, _ = x.signe(port["B"], ids["B"], "POST", "/groupe/annonce", x.arrivee())
        self.assertEqual(arrivee.statut, 200, arrivee.corps)
        self.assertTrue(attendre(lambda: any(e.get("X-Qoviweb-Membre") == ids["B"] for _, c, e, _ in x.recues
                                             if c == "/groupe/etat")))

    def test_verrous_qui_n_arretent_pas_l_arbitre(self):
        """A neighbour's ten wrong codes lock the address the PCs share: a PC proving the referee
        password still joins from it. With the waiting list full (4 addresses x 4 held joins), a PC
        without the password joining from the locked address is admitted by the fingerprint its screen
        shows, typed on A."""
        self.demarrer("ABC", {"C": "un autre"})
        a = self.compagnons["A"]
        self.assertEqual(a.commande("creer", "Open", CODE, "PC-A")[0], "ok", a.journal())
        port_a = self.membres["A"]["port"]
        voisin = MembreSigne("127.0.0.1", "PC-V", ecoute=False)
        voisin.port = 9
        refus = [voisin.rejoindre(port_a, "faux").json()["erreur"] for _ in range(11)]
        self.assertEqual(refus[-1], "Trop de codes incorrects depuis cette adresse : réessayer dans 10 minutes.")
        self.rejoindre("B")

        def remplir(ip):
            for _ in range(4):
                m = MembreSigne(ip, "PC-" + ip, ecoute=False)
                m.port = 9
                self.assertEqual(m.rejoindre(port_a, CODE).json().get("attente"), True)

        fils = [threading.Thread(target=remplir, args=("127.0.0.%d" % (60 + k),)) for k in range(4)]
        for f in fils:
            f.start()
        for f in fils:
            f.join()
        self.assertEqual(len(json.loads(a.commande("attentes")[0][3:])), 16)
        c = self.compagnons["C"]
        ordre = ("rejoindre", self.adresse("A"), CODE, "PC-C")
        self.assertEqual(c.commande(*ordre)[0],
                         "refus Trop de codes incorrects depuis cette adresse : réessayer dans 10 minutes.")
        empreinte_c = json.loads(c.commande("etat")[0][3:])["moi"]["empreinte"]
        tape = empreinte_c.replace(" ", "").upper()
        self.assertEqual(a.commande("admettre", tape)[0], "ok " + json.dumps("PC d'empreinte " + empreinte_c))
        # C is shown A's key fingerprint to compare first, then enters.
        self.assertTrue(c.commande(*ordre)[0].startswith("refus Entrée en attente"))
        self.assertEqual(c.commande(*ordre)[0], "ok", c.journal())
        self.confirmer("C")
        self.assertEqual(len(json.loads(a.commande("attentes")[0][3:])), 16)
        # Admitted once: a second PC under another key gets nothing from that fingerprint.
        self.assertTrue(attendre(lambda: set(self.tournois("A")) == set("ABC")), self.tournois("A"))

    def test_accueil_d_un_faux_membre(self):
        """C joins through a code holder that makes up a group (A's id under its own key and address):
        C does not take it, and shows that PC's fingerprint to compare; through A it enters at once, both
        proving the referee password."""
        self.demarrer("AC")
        self.assertEqual(self.compagnons["A"].commande("creer", "Open", CODE, "PC-A")[0], "ok")
        x = self.membre("127.0.0.2", "PC-X")
        presentation = json.loads(x.envoyer(self.membres["A"]["port"], "GET", "/groupe/rejoindre").corps)
        x.groupe, x.cle = presentation["groupe"], cle_code(CODE, presentation["groupe"])
        faux_a = x.public(id=presentation["membre"], nom="PC-A", entree=1)

        def accueil(methode, corps):
            if methode == "GET":
                return 200, {"groupe": x.groupe, "membre": x.id, "heure": time.time(), "cle": x.cle_publique}
            return 200, {"groupe": {"id": x.groupe, "nom": "Open"}, "membre": x.public(), "vous": "127.0.0.1",
                         "membres": [x.public(), faux_a], "admission": ""}

        x.speciales["/groupe/rejoindre"] = accueil
        c = self.compagnons["C"]
        refus = c.commande("rejoindre", "127.0.0.2:%d" % x.port, CODE, "PC-C")[0]
        self.assertTrue(refus.startswith("refus Entrée en attente"), refus)
        self.assertIn(empreinte(x.cle_publique), refus)
        self.assertFalse(os.path.exists(os.path.join(os.path.dirname(self.membres["C"]["evenement"]), "web_event.xni")))
        self.assertEqual(set(self.tournois("C")), {"C"})
        self.assertFalse(any(chemin == "/groupe/etat" for _, chemin, _, _ in x.recues))

        self.assertEqual(c.commande("rejoindre", self.adresse("A"), CODE, "PC-C")[0], "ok", c.journal())
        self.assertTrue(attendre(lambda: set(self.tournois("C")) == {"A", "C"}))

    def test_cle_changee_en_chemin(self):
        """A stranger on the path swaps B's key in the join reply C gets: C refuses the reply, and
        joins as soon as the path is clean."""
        self.demarrer("ABC")
        self.former("AB")
        id_b = self.id_membre("B")

        def changer_cle(chemin, corps):
            if not chemin.startswith("/groupe/rejoindre") or not corps.startswith(b"{"):
                return corps
            r = json.loads(corps)
            for m in r.get("membres", []):
                if m["id"] == id_b:
                    m["cle"] = os.urandom(32).hex()
            return json.dumps(r).encode()

        chemin = Intermediaire("127.0.0.3", self.membres["A"]["port"], changer_cle)
        self.addCleanup(chemin.fermer)
        c = self.compagnons["C"]
        refus = c.commande("rejoindre", chemin.adresse, CODE, "PC-C")[0]
        self.assertEqual(refus, "refus Réponse de %s sans la signature du groupe : entrée refusée." % chemin.adresse)
        self.assertEqual(set(self.tournois("C")), {"C"})
        self.rejoindre("C")
        self.assertTrue(attendre(lambda: set(self.tournois("C")) == set("ABC")))
        self.assertIn(self.cle_publique("B"), self.texte_etat("C"))

    def test_changements_de_l_arbitre_seul(self):
        """A member without the referee password re-keys and removes nothing: not where a password is set
        (its wrong proofs answered one a second, then locked out, logged once), not where none is."""
        self.demarrer("ABC", {"C": ""})
        self.former()
        port = {tag: self.membres[tag]["port"] for tag in "ABC"}
        ids = {tag: self.id_membre(tag) for tag in "ABC"}
        x = self.membre("127.0.0.2", "PC-X")
        self.assertTrue(self.rejoint(x))

        def changement(tag, code, retires=(), **entetes):
            corps = {"type": "modification", "membre": {"id": x.id}, "retires": list(retires),
                     "groupe": {"nom": "Pirate", "code_chiffre": sceller_code(x.chiffrements[ids[tag]], x.groupe,
                                                                              ids[tag], code)}}
            return x.signe(port[tag], ids[tag], "POST", "/groupe/annonce", corps, **entetes)[0]

        # One code to A, another to B: neither taken. A removal of A sent to C, which has no password: refused.
        for tag, code in (("A", "code X"), ("B", "code Y")):
            self.assertEqual(changement(tag, code).statut, 409, tag)
        self.assertEqual(changement("C", "code de X", [ids["A"]]).statut, 409)
        self.compter("C", "retrait de membre refusé de PC-X : pas de mot de passe arbitre sur ce PC")
        for tag in "ABC":
            self.assertEqual(self.etat_groupe(tag)["groupe"]["code"], CODE, tag)
            self.assertEqual(self.etat_groupe(tag)["groupe"]["nom"], "Open", tag)
        self.assertIn(ids["A"], self.texte_etat("C"))

        # Guessing the password through removal proofs: one answer a second, locked after ten, one line.
        debut = time.monotonic()
        for _ in range(10):
            r = changement("A", "code X", [ids["B"]], Defi=os.urandom(16).hex(), Preuve=os.urandom(32).hex())
            self.assertEqual(r.statut, 409)
        self.assertGreaterEqual(time.monotonic() - debut, 9.0)
        # The log names the cause: a proof was there, and wrong.
        self.compter("A", "retrait de membre refusé de PC-X : preuve du mot de passe arbitre fausse")
        self.compter("A", "127.0.0.2 bloquée pour 10 minutes après 10 preuves du mot de passe arbitre incorrectes")
        self.assertIn(ids["B"], self.texte_etat("A"))

        # The arbiter's change, proved, reaches B; C, without a password, takes it from nobody.
        self.assertEqual(self.compagnons["A"].commande("modifier", "Open", "code de l'arbitre", "PC-A")[0],
                         'ok ["PC-C"]')
        self.assertEqual(self.etat_groupe("B")["groupe"]["code"], "code de l'arbitre")

    def test_retrait_qui_n_attend_personne(self):
        """Two identities of one PC removed at once, while a member's PC is off: the removal waits for
        no one, neither identity gets the new code, and the PC switched off comes back by joining again."""
        self.demarrer("ABC")
        self.former()
        port = {tag: self.membres[tag]["port"] for tag in "ABC"}
        d1, d2 = self.membre("127.0.0.2", "PC-D1"), self.membre("127.0.0.2", "PC-D2")
        for d in (d1, d2):
            self.assertTrue(self.rejoint(d))
        recus = len(d1.codes_scelles) + len(d2.codes_scelles)
        self.compagnons["C"].tuer()
        self.assertTrue(attendre(lambda: self.tournois("A")["C"]["indisponible"]))
        self.assertEqual(self.compagnons["A"].commande("retirer", "PC-D1", "PC-D2", "code sans D")[0], "ok []")
        self.assertEqual(self.etat_groupe("B")["groupe"]["code"], "code sans D")
        self.assertEqual(len(d1.codes_scelles) + len(d2.codes_scelles), recus)
        for tag in "AB":
            for i in (d1.id, d2.id, self.id_membre("C")):
                self.assertNotIn(i, self.texte_etat(tag), tag)
        for d in (d1, d2):
            self.assertEqual(d.signe(port["B"], self.id_membre("B"), "GET", "/groupe/etat")[0].statut, 403)
        telephone = Appareil(port["B"], "Téléphone")
        r = telephone.post("/api/resultat", {"tag": "A", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"})
        self.assertEqual(r.statut, 200, r.corps)

        self.compagnons["C"] = self.lancer("C")
        c = self.compagnons["C"]
        self.assertEqual(c.commande("quitter")[0], "ok")
        # Its polls with the old code, from the address the others share here, are still being answered
        # one a second for a moment: the join may be refused as one of them.
        self.assertTrue(attendre(lambda: c.commande("rejoindre", self.adresse("A"), "code sans D", "PC-C")[0] == "ok",
                                 pas=1.0), c.journal())
        self.assertTrue(attendre(lambda: set(self.tournois("C")) == set("ABC")))


class Echanges(SocleGroupe):
    def test_reponses_signees(self):
        """B stopped, another PC answers at B's address: it cannot acknowledge a result, show made-up
        pairings or plant a clock; B back, the phones on A enter B's results at once."""
        self.demarrer("AB")
        self.former("AB")
        port_b = self.membres["B"]["port"]
        self.compagnons["B"].tuer()
        faux = MembreSigne("127.0.0.1", "PC-B", port_ecoute=port_b)
        self.addCleanup(faux.fermer)
        faux.id, faux.groupe = self.id_membre("B"), self.etat_groupe("A")["groupe"]["id"]
        faux.speciales = {
            "/api/resultat": lambda m, c: (200, {"ok": True, "res": "1-0"}),
            "/api/ronde/B": lambda m, c: (200, {"data": [{"table": 1, "blanc": "PIRATE Faux"}]}),
            "/groupe/etat": lambda m, c: (403, {"erreur": "Membre du groupe non reconnu.", "heure": time.time() + 3600}),
        }
        telephone = Appareil(self.membres["A"]["port"], "Téléphone")
        resultat = {"tag": "B", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"}
        r = telephone.post("/api/resultat", resultat)
        self.assertEqual(r.statut, 503, r.corps)
        self.assertIn("non vérifiée", r.json()["erreur"])
        ronde = telephone.get("/api/ronde/B?ronde=1")
        self.assertEqual(ronde.statut, 503, ronde.corps)
        self.assertNotIn(b"PIRATE", ronde.corps)
        # More refusals than the exchanges a clock estimate keeps: A's last polls are still stamped with
        # B's real clock, the hour ahead never believed.
        self.assertTrue(attendre(lambda: sum(c == "/groupe/etat" for _, c, _, _ in faux.recues) >= 12))
        self.compter("A", "réponse reçue de %s pour PC-B sans la signature de ce membre : ignorée" % self.adresse("B"))
        heures = [float(e["X-Qoviweb-Heure"]) for _, c, e, _ in faux.recues if c == "/groupe/etat"]
        self.assertLess(max(abs(h - time.time()) for h in heures), 60, heures)

        faux.fermer()
        self.compagnons["B"] = self.lancer("B")
        self.assertTrue(attendre(lambda: not self.tournois("A").get("B", {"indisponible": True})["indisponible"]))
        r = telephone.post("/api/resultat", resultat)
        self.assertEqual(r.statut, 200, r.corps)
        self.assertNotEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)

    def test_part_de_chaque_membre(self):
        """A member that floods A with valid signed polls past its share is refused alone: B's polls and
        relayed results go on being taken by A."""
        self.demarrer("AB")
        self.former("AB")
        self.assertEqual(self.compagnons["A"].commande("nonces", "300")[0], "ok")
        x = self.membre("127.0.0.2", "PC-X")
        self.entrer(x)
        id_a = self.id_membre("A")
        statuts = [x.signe(self.membres["A"]["port"], id_a, "GET", "/groupe/etat")[0].statut for _ in range(400)]
        self.assertIn(403, statuts)
        self.assertEqual(statuts[-1], 403)
        self.compter("A", "trop de demandes de PC-X")
        telephone = Appareil(self.membres["B"]["port"], "Téléphone")
        for blanc in (2, 4):
            r = telephone.post("/api/resultat", {"tag": "A", "ronde": 1, "blanc": blanc, "noir": blanc + 1, "res": "1-0"})
            self.assertEqual(r.statut, 200, r.corps)
            self.assertNotEqual(resultat_en_base(self.membres["A"]["fichier"], blanc), 0)
        time.sleep(4 * 0.4)
        self.assertFalse(self.tournois("B")["A"].get("indisponible"))
        self.assertNotIn("demande rejouée", self.compagnons["A"].journal())

    def test_tags_d_un_autre(self):
        """A member listing the others' tournaments and members in its signed poll replies takes none over:
        the phones still list them at their owners', results for them are refused while it claims them,
        the claim is logged once and marked, and the members it lists keep their own address, name and
        key, none added."""
        self.demarrer("AB")
        self.former("AB")
        x = self.membre("127.0.0.2", "PC-X")
        self.assertTrue(self.rejoint(x, "B"))
        x.tournois = [dict(t, membre="PC-X") for t in self.config("A")["tournois"]]
        # Its member list gives A and B its own address, name and key, and adds one made up.
        avant = {tag: self.texte_etat(tag) for tag in "AB"}
        intrus = MembreSigne("127.0.0.3", "PC-Z", ecoute=False)
        x.membres = [x.public(id=self.id_membre(tag), nom="PIRATE") for tag in "AB"] + [intrus.public(adresse="127.0.0.3:8080")]
        self.sondages(x, 2)
        for tag, autre in (("A", "B"), ("B", "A")):
            self.assertEqual(set(self.tournois(tag)), {"A", "B"}, tag)
            self.assertEqual(self.tournois(tag)[autre]["membre"], "PC-" + autre)
            self.compter(tag, "PC-X publie le tournoi %s, déjà celui de PC-%s : ignoré" % (autre, autre))
            lignes = [l for l in self.texte_etat(tag).splitlines() if self.id_membre(autre) in l]
            self.assertEqual(lignes, [l for l in avant[tag].splitlines() if self.id_membre(autre) in l], tag)
            self.assertNotIn(intrus.id, self.texte_etat(tag), tag)
            self.assertNotIn("PIRATE", self.texte_etat(tag), tag)
        # While X claims B's tag too, a result for it is refused naming both; X gives it up, and it goes.
        resultat = {"tag": "B", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"}
        r = Appareil(self.membres["A"]["port"], "Téléphone").post("/api/resultat", resultat)
        self.assertEqual(r.statut, 409, r.corps)
        self.assertIn("revendiqué par PC-B, PC-X", r.json()["erreur"])
        x.tournois = []
        self.sondages(x, 2)
        r = Appareil(self.membres["A"]["port"], "Téléphone").post("/api/resultat", resultat)
        self.assertEqual(r.statut, 200, r.corps)
        self.assertNotEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)

    def test_banniere_et_horloge_de_l_arbitre(self):
        """A member without the referee password, re-dating its banner ahead at every reply and claiming to
        have entered first with its clock 110 s ahead, plants no banner and moves no clock; the arbiter's
        edit on A reaches B."""
        self.demarrer("AB")
        self.former("AB")
        x = self.membre("127.0.0.2", "PC-X")
        self.assertTrue(self.rejoint(x, "B"))
        x.avance, x.entree = 110, 1
        x.annonce = {"texte": "PIRATE", "active": True, "version": time.time() + 55, "membre": x.id}
        debut = len(x.recues)
        self.assertTrue(attendre(lambda: sum(c == "/groupe/etat" for _, c, _, _ in x.recues[debut:]) >= 6))
        for tag in "AB":
            self.assertNotEqual(self.annonce(tag), "PIRATE", tag)
            self.compter(tag, "annonce de PC-X refusée : ce membre n'a pas prouvé le mot de passe arbitre")
            heure = Appareil(self.membres[tag]["port"]).get("/ping").json()["heure"] / 1000.0
            self.assertLess(abs(heure - time.time()), 5, tag)
        texte = "Ronde 2 à 15 h"
        with open(os.path.join(os.path.dirname(self.membres["A"]["evenement"]), "annonce.txt"), "w", encoding="utf-8") as f:
            f.write(texte)
        self.assertTrue(attendre(lambda: self.annonce("B") == texte))

    def test_membre_lent(self):
        """A member answering its players after 2.5 s holds up the first players list only: the next ones
        are served at once, from what it said last, and still list its players."""
        self.demarrer("AB")
        self.former("AB")
        x = self.membre("127.0.0.2", "PC-X")
        x.tournois = [{"tag": "X", "nom": "Tournoi X", "ordre": 9}]

        def lent(methode, corps):
            time.sleep(2.5)
            return 200, {"data": [{"trn": "X", "ref": 1, "nom": "LENT", "prenom": "Léo"}]}

        x.speciales["/api/joueurs"] = lent
        self.assertTrue(self.rejoint(x, "B"))
        self.assertTrue(attendre(lambda: "X" in self.tournois("A")))
        telephone = Appareil(self.membres["A"]["port"], "Téléphone")
        self.assertIn("LENT", [j["nom"] for j in telephone.get("/api/joueurs").json()["data"]])
        for _ in range(5):
            debut = time.monotonic()
            joueurs = telephone.get("/api/joueurs").json()
            self.assertLess(time.monotonic() - debut, 1.0)
            self.assertEqual({j["trn"] for j in joueurs["data"]}, {"A", "B", "X"})
            time.sleep(0.5)


if __name__ == "__main__":
    import unittest
    unittest.main()
