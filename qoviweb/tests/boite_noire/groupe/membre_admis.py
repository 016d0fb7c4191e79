"""A PC the arbiter admitted that then misbehaves: two companions A and B, a member D played from Python
and admitted on A, then a companion C that joins after D. Whatever D publishes, it speaks for itself
only: it takes no later member's tournament, and the others' memory and home lists stay bounded."""

import http.server
import json
import os
import re
import threading
import time

from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PrivateKey

from .groupe import CODE, PERIODE, SocleAvecMembreScripte, attendre
from .membre_signe import (MembreSigne, cle_code, cle_publique, empreinte, mac, signature_membre, texte_admission,
                           texte_signe)
from ..outils import Appareil, resultat_en_base


class ServeurMuet:
    """Something else than the companion on its port while it is stopped: every request gets 503;
    `recues` lists (method, path, member id) of each."""

    class _Reponse(http.server.BaseHTTPRequestHandler):
        def _muet(self):
            self.server.recues.append((self.command, self.path.split("?")[0], self.headers.get("X-Qoviweb-Membre")))
            self.send_response(503)
            self.send_header("Content-Length", "0")
            self.end_headers()

        do_GET = do_POST = _muet

        def log_message(self, *_):
            pass

    def __init__(self, port):
        self.serveur = http.server.ThreadingHTTPServer(("127.0.0.1", port), self._Reponse)
        self.serveur.recues = self.recues = []

    def __enter__(self):
        threading.Thread(target=self.serveur.serve_forever, daemon=True).start()
        return self

    def __exit__(self, *_):
        self.serveur.shutdown()
        self.serveur.server_close()


class MembreAdmis(SocleAvecMembreScripte):
    def faire_entrer_e_par_d(self, membres):
        """A companion E joins through the scripted D, which holds it once, then admits it listing `membres`
        as the group; E is returned joined."""
        joins = []

        def accueil(methode, corps):
            if methode == "GET":
                return 200, self.d.presentation()
            joins.append(json.loads(corps))
            if len(joins) == 1:
                return 409, {"attente": True, "membre": "PC-D", "empreinte": empreinte(self.d.cle_publique)}
            e = joins[-1]["membre"]
            return 200, {"groupe": {"id": self.d.groupe, "nom": "Open"}, "membre": self.d.public(),
                         "membres": membres,
                         "vous": "127.0.0.1", "admission": signature_membre(self.d.prive, texte_admission(
                             self.d.groupe, self.d.id, e["id"], e["cle"], e["chiffrement"]))}

        self.d.speciales["/groupe/rejoindre"] = accueil
        self.demarrer("E")
        e = self.compagnons["E"]
        chez_d = "127.0.0.2:%d" % self.d.port
        self.assertTrue(e.commande("rejoindre", chez_d, CODE, "PC-E")[0].startswith("refus Entrée en attente"))
        self.assertEqual(e.commande("rejoindre", chez_d, CODE, "PC-E")[0], "ok", e.journal())
        return e

    def sondages_de_d(self, nombre):
        """Waits until A and B have both polled D `nombre` more times."""
        self.sondages(self.d, nombre)

    def test_tournoi_d_un_membre_entre_apres(self):
        """D lists C's tournament: the tag stays with C, which published it first; D is logged and marked
        as the claimant; while both claim it, a phone's result for it is refused naming both, never
        acknowledged by D; once D lets it go, the result goes to C's file."""
        self.d.tournois = [dict(self.tournois("A")["C"], membre="PC-D")]
        self.sondages_de_d(3)
        for tag in "AB":
            self.assertEqual(self.tournois(tag)["C"]["membre"], "PC-C", tag)
            self.compter(tag, "PC-D publie le tournoi C, déjà celui de PC-C : ignoré")
            self.assertNotIn("PC-C publie le tournoi C", self.compagnons[tag].journal(), tag)
            etat = json.loads(self.compagnons[tag].commande("etat")[0][3:])
            marques = {m["nom"]: [t.get("conflit", False) for t in m["tournois"]] for m in etat["membres"]}
            self.assertEqual((marques["PC-D"], marques["PC-C"]), ([True], [False]), tag)
            self.assertIn("C", etat["conflits"])
        etat = json.loads(self.compagnons["C"].commande("etat")[0][3:])
        self.assertEqual([m["tournois"][0].get("conflit") for m in etat["membres"] if m["nom"] == "PC-D"], [True])

        for tag, blanc in (("A", 2), ("B", 4)):
            r = Appareil(self.membres[tag]["port"], "Téléphone").post(
                "/api/resultat", {"tag": "C", "ronde": 1, "blanc": blanc, "noir": blanc + 1, "res": "1-0"})
            self.assertEqual(r.statut, 409, r.corps)
            self.assertIn("Tournoi C revendiqué par PC-C, PC-D", r.json()["erreur"])
            self.assertEqual(resultat_en_base(self.membres["C"]["fichier"], blanc), 0)
        self.assertFalse(any(c == "/api/resultat" for _, c, _, _ in self.d.recues))
        # Reads still come from C.
        ronde = Appareil(self.membres["A"]["port"]).get("/api/ronde/C?ronde=1")
        self.assertEqual(ronde.statut, 200, ronde.corps)
        self.assertFalse(any(c.startswith("/api/ronde") for _, c, _, _ in self.d.recues))

        self.d.tournois = []
        self.sondages_de_d(2)
        r = Appareil(self.membres["A"]["port"], "Téléphone").post(
            "/api/resultat", {"tag": "C", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"})
        self.assertEqual(r.statut, 200, r.corps)
        self.assertNotEqual(resultat_en_base(self.membres["C"]["fichier"], 2), 0)

    def test_listes_et_reponses_bornees(self):
        """D's list of tournaments is taken up to the cap and refused whole beyond it (logged once); a
        relayed reply of D over its cap reaches no phone, one under it does."""
        for nombre, pris in ((5000, False), (100, True)):
            self.d.tournois = [{"tag": "T%04d" % i, "nom": "Faux %d" % i, "nbr_rondes": 1} for i in range(nombre)]
            self.sondages_de_d(3)
            for tag in "AB":
                attendus = set("ABC") | ({t["tag"] for t in self.d.tournois} if pris else set())
                self.assertEqual(set(self.tournois(tag)), attendus, (tag, nombre))
        for tag in "AB":
            self.compter(tag, "PC-D publie 5000 tournois, plus que 100 : liste ignorée")

        self.d.tournois = [{"tag": "D", "nom": "Open D", "nbr_rondes": 1}]
        self.sondages_de_d(2)
        telephone = Appareil(self.membres["A"]["port"], "Téléphone")
        for taille, statut in ((300 * 1000, 200), (2 * 1000 * 1000, 503)):
            self.d.speciales["/api/ronde/D"] = lambda m, c, t=taille: (200, {"data": [], "remplissage": "x" * t})
            r = telephone.get("/api/ronde/D?ronde=1")
            self.assertEqual(r.statut, statut, (taille, r.corps[:200]))
        self.assertIn("trop longue", r.json()["erreur"])

    def test_membre_retire_encore_en_marche(self):
        """The arbiter removes C, which keeps running with the old code from the address A and B share:
        its polls are answered "retiré" and lock nobody out, C stops polling, and the phones on B go on
        reading A's round through A."""
        self.assertEqual(self.compagnons["A"].commande("retirer", "PC-C", "code sans C")[0], "ok []")
        for tag in "AB":
            self.assertTrue(attendre(lambda: self.etat_groupe(tag)["groupe"]["code"] == "code sans C"), tag)
        id_c = self.id_membre("C")
        self.assertTrue(attendre(lambda: all(self.id_membre(t) not in self.texte_etat("C") for t in "AB")),
                        self.compagnons["C"].journal()[-2000:])
        for tag in "AB":
            self.assertIn("PC-%s nous a retirés du groupe" % tag, self.compagnons["C"].journal())
        # Many polling periods more: had C's polls counted as wrong codes, 127.0.0.1 would be locked by now.
        time.sleep(30 * 0.4)
        telephone = Appareil(self.membres["B"]["port"], "Téléphone")
        for _ in range(5):
            r = telephone.get("/api/ronde/A?ronde=1")
            self.assertEqual(r.statut, 200, r.corps)
        for tag in "AB":
            journal = self.compagnons[tag].journal()
            self.assertNotIn("bloquée", journal, tag)
            self.compter(tag, "demande d'un membre retiré (%s) reçue de 127.0.0.1 : répondu « retiré »" % id_c)

    def test_adresse_des_membres_jamais_bloquee_par_leurs_voisins(self):
        """From the address A, B and C share: polls of a member A does not know yet (its arrival still on
        its way) and one wrong code from someone else. Neither may lock A, B and C out of each other:
        the unknown member holds the code, and the wrong code stays that guesser's alone."""
        groupe = self.etat_groupe("A")["groupe"]["id"]
        inconnu = self.membre("127.0.0.1", "PC-X")
        inconnu.groupe, inconnu.cle = groupe, cle_code(CODE, groupe)
        port_a, id_a = self.membres["A"]["port"], self.id_membre("A")
        for _ in range(12):
            self.assertEqual(inconnu.signe(port_a, id_a, "GET", "/groupe/etat")[0].statut, 403)
        self.assertEqual(inconnu.signe(port_a, id_a, "GET", "/groupe/etat", cle=cle_code("faux", groupe))[0].statut,
                         403)
        self.compter("A", "code incorrect depuis 127.0.0.1 (GET /groupe/etat)")
        # Polling periods enough for B and C to send A a dozen polls while a refusal is pending.
        time.sleep(15 * float(PERIODE))
        telephone = Appareil(self.membres["B"]["port"], "Téléphone")
        for _ in range(5):
            r = telephone.get("/api/ronde/A?ronde=1")
            self.assertEqual(r.statut, 200, r.corps)
        self.assertNotIn("bloquée", self.compagnons["A"].journal())

    def test_pas_d_admission_sans_l_arbitre(self):
        """D vouches for a PC of its own: its arrival adds it nowhere (only the arbiter's admission, or a
        member that proved the referee password, makes a member), and code changes wait for nobody new;
        C, admitted on A by the password, was taken on A's word."""
        x = self.membre("127.0.0.3", "PC-X")
        x.groupe, x.cle = self.d.groupe, self.d.cle
        x.parrain = {"id": self.d.id, "signature": signature_membre(
            self.d.prive, texte_admission(x.groupe, self.d.id, x.id, x.cle_publique, x.chiffrement))}
        for tag in "ABC":
            r, _ = x.signe(self.membres[tag]["port"], self.id_membre(tag), "POST", "/groupe/annonce", x.arrivee())
            self.assertEqual(r.statut, 403, (tag, r.corps))
            self.assertNotIn(x.id, self.texte_etat(tag), tag)
        self.assertIn(self.id_membre("C"), self.texte_etat("B"))
        self.assertEqual(self.compagnons["A"].commande("modifier", "Open", "code neuf", "PC-A")[0], "ok []")

    def test_nouveau_code_remis_a_qui_l_a_manque(self):
        """D is on line when the arbiter changes the code on A, but the change does not reach it: A hands
        it the sealed new code again at its next rounds until D takes it, then no more."""
        def echec_une_fois(methode, corps):
            del self.d.speciales["/groupe/annonce"]
            return 503, {"erreur": "Occupé."}

        self.d.speciales["/groupe/annonce"] = echec_une_fois
        self.assertEqual(self.compagnons["A"].commande("modifier", "Open", "code neuf", "PC-A")[0], 'ok ["PC-D"]')
        self.assertTrue(attendre(lambda: self.d.codes_scelles))
        self.assertEqual([self.d.ouvrir(c) for c in self.d.codes_scelles], ["code neuf"])
        self.compter("A", "changement remis à PC-D")
        self.sondages_de_d(3)
        self.assertEqual(len(self.d.codes_scelles), 1)
        # From then on A signs to D with the new code.
        methode, chemin, entetes, corps = [r for r in self.d.recues if r[1] == "/groupe/etat" and
                                           r[2].get("X-Qoviweb-Membre") == self.id_membre("A")][-1]
        self.assertEqual(entetes["X-Qoviweb-Signature"], mac(cle_code("code neuf", self.d.groupe),
                                                             "signature\n" + texte_signe(methode, chemin, corps, entetes)))

    def test_arrivee_rejouee_d_ailleurs(self):
        """A neighbour that saw X's arrival at B replays it from its own address once B knows X: refused,
        and B keeps X where it is."""
        x = self.membre("127.0.0.3", "PC-X")
        self.assertTrue(self.rejoint(x, "B"))
        corps = json.dumps(x.arrivee()).encode()
        port_b = self.membres["B"]["port"]
        r = x.envoyer(port_b, "POST", "/groupe/annonce", corps, x.derniere, source="127.0.0.4")
        self.assertEqual(r.statut, 403, r.corps)
        self.assertEqual(self.adresse_notee("B", x.id), "127.0.0.3:%d" % x.port)
        self.compter("B", "demande rejouée reçue de 127.0.0.4 (POST /groupe/annonce) : refusée")

    def test_inondation_d_entrees(self):
        """A code holder floods A with right-code joins under new ids: its address fills only its share of
        the waiting list and of the newcomers' table, then is locked out like a code guesser, each logged
        once; the refusals name their cause; an honest PC elsewhere is held as usual, the arbiter drops a
        flood entry and admits it; and once ten addresses fill the table, a PC proving the referee
        password still joins."""
        port_a = self.membres["A"]["port"]
        self.assertEqual(self.compagnons["A"].commande("nonces", "50")[0], "ok")

        def inonder(ip, nombre):
            m = MembreSigne(ip, "PC-Z", ecoute=False)
            m.port = 9
            refus = []
            for i in range(nombre):
                m.id, m.nom = os.urandom(6).hex(), "PC-Z%d" % i
                refus.append(m.rejoindre(port_a, CODE).json()["erreur"])
            return refus

        depart = time.monotonic()
        refus = inonder("127.0.0.5", 14)
        # Ten joins answered one at a time, a second apart; the locked address is refused at once.
        self.assertGreaterEqual(time.monotonic() - depart, 9)
        self.assertEqual(refus, ["Entrée en attente de l'arbitre."] * 4 +
                         ["Trop d'entrées en attente depuis cette adresse : réessayer plus tard."] +
                         ["Trop de demandes d'entrée sur ce PC en ce moment : réessayer dans quelques minutes."] * 5 +
                         ["Trop de demandes d'entrée depuis cette adresse : réessayer dans 10 minutes."] * 4)
        self.assertEqual(self.compagnons["A"].journal().count("(127.0.0.5:9) demande à entrer"), 1)
        self.compter("A", "127.0.0.5 bloquée pour 10 minutes après 10 demandes d'entrée sans admission")

        y = self.membre("127.0.0.6", "PC-Y")
        attente = y.rejoindre(port_a, CODE)
        self.assertEqual((attente.statut, attente.json().get("attente")), (409, True), attente.corps)
        attentes = json.loads(self.compagnons["A"].commande("attentes")[0][3:])
        self.assertEqual(len(attentes), 5)
        z = next(a for a in attentes if a["nom"] != "PC-Y")
        self.assertEqual(self.compagnons["A"].commande("ecarter", z["empreinte"])[0], "ok " + json.dumps(z["nom"]))
        self.compter("A", "demande d'entrée de %s (127.0.0.5:9) écartée par l'arbitre" % z["nom"])
        self.assertEqual(len(json.loads(self.compagnons["A"].commande("attentes")[0][3:])), 4)
        self.assertEqual(self.compagnons["A"].commande("admettre", "PC-Y")[0], 'ok "PC-Y"')
        self.assertEqual(y.rejoindre(port_a, CODE).statut, 200)

        fils = [threading.Thread(target=inonder, args=("127.0.0.%d" % i, 10)) for i in range(7, 17)]
        for f in fils:
            f.start()
        for f in fils:
            f.join()
        w = MembreSigne("127.0.0.20", "PC-W", ecoute=False)
        w.port = 9
        refus = w.rejoindre(port_a, CODE).json()["erreur"]
        self.assertIn("Trop de demandes d'entrée sur ce PC", refus)
        self.demarrer("E")
        self.rejoindre("E")

    def test_nouveau_venu_par_un_membre_admis(self):
        """E joins through D, which answers with a member list of its own making: E keeps only the members
        whose own signed record D handed on and that show at that record's address they hold its key (A's
        genuine record, listed at D's address, puts A at its own); the others are dropped, logged, and
        sent nothing. D lists itself under A's key: E still knows D under the key that signed its reply,
        and keeps A."""
        ids = {tag: self.id_membre(tag) for tag in "ABC"}
        r, _ = self.d.signe(self.membres["A"]["port"], ids["A"], "GET", "/groupe/etat")
        self.assertEqual(r.statut, 200, r.corps)
        fiche_a = r.json()["fiche"]
        cle_d = Ed25519PrivateKey.generate()
        chez_d = "127.0.0.2:%d" % self.d.port
        cas = [  # (the entry D lists, the line E logs)
            (dict(self.d.public(id=ids["A"], nom="PC-A", cle=fiche_a["cle"]), fiche=fiche_a), None),
            (dict(self.d.public(id=ids["B"], nom="PC-B", adresse=self.adresse("B"), cle=cle_publique(cle_d)),
                  fiche=self.d.fiche(cle_d, id=ids["B"], cle=cle_publique(cle_d), adresse=self.adresse("B"))),
             "PC-B (%s) donné par PC-D non confirmé à son adresse %s" % (ids["B"], self.adresse("B"))),
            (dict(self.d.public(id=ids["C"], nom="PC-C", cle=self.cle_publique("C")),
                  fiche=self.d.fiche(id=ids["C"], cle=self.cle_publique("C"))),
             "PC-C (%s) donné par PC-D sans sa propre fiche signée" % ids["C"]),
            (dict(self.d.public(id="0badc0ffee00", nom="PC-X"), fiche=self.d.fiche(id="0badc0ffee00")),
             "PC-X (0badc0ffee00) donné par PC-D sans sa propre fiche signée"),
            # No record (a member D has not polled yet): taken only if it answers as listed.
            (self.d.public(id="0badc0ffee01", nom="PC-Y", cle=self.cle_publique("C")),
             "PC-Y (0badc0ffee01) donné par PC-D non confirmé à son adresse " + chez_d),
        ]
        self.faire_entrer_e_par_d([dict(self.d.public(cle=fiche_a["cle"]), fiche=self.d.fiche())] +
                                  [d for d, _ in cas])
        self.assertEqual(self.adresse_notee("E", ids["A"]), self.adresse("A"))
        self.assertEqual(self.adresse_notee("E", self.d.id), chez_d)
        self.assertIn(self.d.cle_publique, re.search(self.d.id + ";.*", self.texte_etat("E")).group(0))
        for _, ligne in cas[1:]:
            self.compter("E", "Groupe : " + ligne + " : membre ignoré")
        for quoi in (ids["B"], ids["C"], "0badc0ffee00", "0badc0ffee01"):
            self.assertNotIn(quoi, self.texte_etat("E"))
        time.sleep(2 * float(PERIODE))
        envoyes = {h.get("X-Qoviweb-Destinataire") for _, _, h, _ in self.d.recues if h.get("X-Qoviweb-Membre")
                   == self.id_membre("E")}
        self.assertEqual(envoyes, {self.d.id})

    def test_faux_membre_donne_au_nouveau_venu(self):
        """E joins through D, which lists a made-up PC-A (A's id under a key D holds, at an address where
        that key answers E's challenge) and leaves the real A out: E's group fingerprint is not A's, the
        arbiter's confirmation with A's is refused, and until he confirms, a phone's result (and the
        referee's) on E for A's tournament is refused, never acknowledged; A's file keeps nothing. Joined
        through the honest A, E confirms A's fingerprint and relays the result to A's file."""
        faux = self.membre("127.0.0.5", "PC-A")
        faux.id, faux.groupe, faux.cle = self.id_membre("A"), self.d.groupe, self.d.cle
        faux.tournois = [dict(self.tournois("B")["A"], membre="PC-A")]
        e = self.faire_entrer_e_par_d([dict(self.d.public(), fiche=self.d.fiche()),
                                       dict(faux.public(), fiche=faux.fiche())])
        self.assertTrue(attendre(lambda: self.tournois("E").get("A", {}).get("membre") == "PC-A"
                                 and not self.tournois("E")["A"].get("indisponible")), self.tournois("E"))
        self.assertEqual(self.adresse_notee("E", faux.id), "127.0.0.5:%d" % faux.port)
        etat = json.loads(e.commande("etat")[0][3:])
        self.assertFalse(etat["groupe_confirme"])
        self.assertNotEqual(etat["empreinte_groupe"], self.empreinte_groupe("A"))
        refus = e.commande("confirmer", self.empreinte_groupe("A"))[0]
        self.assertTrue(refus.startswith("refus Empreinte du groupe différente"), refus)

        arbitre = Appareil(self.membres["E"]["port"], "Arbitre")
        arbitre.get("/api/config")
        self.assertEqual(arbitre.post("/api/connexion", {"mot_de_passe": "secret"}).statut, 200)
        for appareil, res in ((Appareil(self.membres["E"]["port"], "Téléphone"), "1-0"), (arbitre, "F-F")):
            r = appareil.post("/api/resultat", {"tag": "A", "ronde": 1, "blanc": 2, "noir": 3, "res": res})
            self.assertEqual(r.statut, 409, r.corps)
            self.assertIn("Groupe non confirmé sur ce PC", r.json()["erreur"])
        self.assertFalse(any(c == "/api/resultat" for _, c, _, _ in faux.recues))
        self.assertEqual(resultat_en_base(self.membres["A"]["fichier"], 2), 0)
        # Restarted, E still waits for the arbiter.
        e.arreter()
        self.compagnons["E"] = self.lancer("E")
        self.assertFalse(json.loads(self.compagnons["E"].commande("etat")[0][3:])["groupe_confirme"])
        self.assertTrue(attendre(lambda: self.tournois("E").get("A", {}).get("membre") == "PC-A"), self.tournois("E"))
        r = Appareil(self.membres["E"]["port"], "Téléphone").post(
            "/api/resultat", {"tag": "A", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"})
        self.assertEqual(r.statut, 409, r.corps)
        self.assertIn("Groupe non confirmé sur ce PC", r.json()["erreur"])
        self.assertFalse(any(c == "/api/resultat" for _, c, _, _ in faux.recues))

        # The honest way: E leaves, joins through A, and relays once the arbiter confirmed A's fingerprint.
        del self.d.speciales["/groupe/rejoindre"]
        self.assertEqual(self.compagnons["E"].commande("quitter")[0], "ok")
        self.rejoindre("E")
        r = Appareil(self.membres["E"]["port"], "Téléphone").post(
            "/api/resultat", {"tag": "A", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"})
        self.assertEqual(r.statut, 200, r.corps)
        self.assertNotEqual(resultat_en_base(self.membres["A"]["fichier"], 2), 0)

    def test_arbitre_sans_identifiant_d_appareil(self):
        """D holds the referee password: a referee login on A sends it a token, never the device's id, and
        what D redeems it for (once, from its own address) makes no referee anywhere; D's token redeemed
        by another member, again, or from another address gets nothing; B and C take the login as before."""
        self.d.prendre_mot_de_passe("secret")
        self.d.tournois = [{"tag": "D", "nom": "Open D", "nbr_rondes": 1}]
        x = self.membre("127.0.0.3", "PC-X")
        self.assertTrue(self.rejoint(x, "B"))
        self.sondages_de_d(2)
        port_a, id_a = self.membres["A"]["port"], self.id_membre("A")
        arbitre = Appareil(port_a, "Arbitre")
        arbitre.get("/api/config")
        self.assertEqual(arbitre.post("/api/connexion", {"mot_de_passe": "secret"}).statut, 200)
        arbitre.get("/api/ronde/D?ronde=1")  # a referee's read relayed to D
        self.assertTrue(any(e.get("X-Qoviweb-Arbitre") == "1" for _, c, e, _ in self.d.recues
                            if c.startswith("/api/ronde/D")))
        for tag in "BC":
            direct = Appareil(self.membres[tag]["port"])
            direct.cookie = arbitre.cookie
            self.assertEqual(direct.get("/api/joueur/%s/2" % tag).statut, 200, tag)
        self.assertNotIn(arbitre.cookie, repr(self.d.recues) + repr(x.recues))
        jetons = [json.loads(corps)["jeton"] for _, c, _, corps in self.d.recues if c == "/groupe/arbitre"]
        self.assertEqual(len(jetons), 1)

        def racheter(membre):
            return membre.signe(port_a, id_a, "POST", "/groupe/jeton", {"jeton": jetons[0]})[0]

        cas = [  # (who redeems D's token, from where, the cause A logs)
            (x, None, "jeton d'arbitre demandé par PC-X depuis 127.0.0.3 : émis pour un autre membre"),
            (self.d, "127.0.0.4", "jeton d'arbitre demandé par PC-D depuis 127.0.0.4 : adresse non confirmée"),
        ]
        for membre, source, ligne in cas:
            e = membre.entetes(id_a, "POST", "/groupe/jeton", json.dumps({"jeton": jetons[0]}).encode())
            r = membre.envoyer(port_a, "POST", "/groupe/jeton", json.dumps({"jeton": jetons[0]}).encode(), e,
                               source=source)
            self.assertEqual(r.statut, 409, (ligne, r.corps))
            self.compter("A", ligne)
        recu = racheter(self.d)
        self.assertEqual(recu.statut, 200, recu.corps)
        self.assertNotIn(arbitre.cookie, recu.corps.decode())
        self.assertEqual(racheter(self.d).statut, 409)
        self.compter("A", "jeton d'arbitre demandé par PC-D depuis 127.0.0.2 : inconnu, expiré ou déjà utilisé")
        # Nothing D was handed passes for the device on any member.
        for valeur in [v for v in recu.json().values() if isinstance(v, str)] + jetons:
            for tag in "ABC":
                faux = Appareil(self.membres[tag]["port"])
                faux.cookie = valeur
                self.assertEqual(faux.get("/api/joueur/%s/2" % tag).statut, 409, (tag, valeur))

    def test_adresse_changee_sur_reponse(self):
        """D's own fresh request from another address moves it there only once it signs A's challenge at
        that address: from an address where no one holds D's key, A keeps D where it is; from one where D
        answers, A moves it."""
        port_a, id_a = self.membres["A"]["port"], self.id_membre("A")
        ailleurs = MembreSigne("127.0.0.4", "PC-D")  # someone else at the new address
        self.addCleanup(ailleurs.fermer)
        ailleurs.groupe = self.d.groupe
        chez_d = "127.0.0.2:%d" % self.d.port
        for ecoute, attendue in ((ailleurs, chez_d), (None, None)):
            if ecoute is None:  # D itself now answers there
                ailleurs.prive, ailleurs.id = self.d.prive, self.d.id
            corps = b""
            e = self.d.entetes(id_a, "GET", "/groupe/etat", corps, Port=str(ailleurs.port))
            r = self.d.envoyer(port_a, "GET", "/groupe/etat", None, e, source="127.0.0.4")
            self.assertEqual(r.statut, 200, r.corps)
            nouvelle = "127.0.0.4:%d" % ailleurs.port
            if attendue:
                self.compter("A", "Groupe : PC-D a écrit depuis %s sans y répondre : adresse inchangée" % nouvelle)
                self.assertEqual(self.adresse_notee("A", self.d.id), attendue)
            else:
                self.assertTrue(attendre(lambda: self.adresse_notee("A", self.d.id) == nouvelle))
                self.compter("A", "Groupe : PC-D désormais joint à " + nouvelle)

    def test_arrivee_apprise_une_fois_joignable(self):
        """E is admitted through B while A cannot take its arrival (stopped): once A is back, E's arrival
        reaches it again and A learns E, rather than refusing it as unknown for good."""
        self.compagnons["A"].tuer()
        self.demarrer("E")
        self.rejoindre("E", par="B")
        id_e = self.id_membre("E")
        time.sleep(3 * float(PERIODE))
        self.compagnons["A"] = self.lancer("A")
        self.assertTrue(attendre(lambda: id_e in self.texte_etat("A")),
                        (self.compagnons["A"].journal(), self.compagnons["E"].journal()))
        self.assertTrue(attendre(lambda: "E" in self.tournois("A")))

    def test_arrivee_apprise_apres_une_reponse_etrangere(self):
        """As above, but before A is back something else answers unsigned at A's address: E keeps asking
        A there, gives A no address on B's word, and once A is back sends it its arrival, never a poll
        (A would refuse it as from a stranger for good)."""
        self.arrivee_apres_reponse_etrangere(redemarrer_e=False)

    def test_arrivee_apprise_apres_une_reponse_etrangere_et_un_redemarrage(self):
        """The same with E restarted before A is back: E then takes A's address from B, and sends its
        arrival there first, with the voucher its state file kept."""
        self.arrivee_apres_reponse_etrangere(redemarrer_e=True)

    def arrivee_apres_reponse_etrangere(self, redemarrer_e):
        self.compagnons["A"].tuer()
        self.demarrer("E")
        self.rejoindre("E", par="B")
        id_a, id_e = self.id_membre("A"), self.id_membre("E")

        def adresse_de_a():
            etat = json.loads(self.compagnons["E"].commande("etat")[0][3:])
            return [m["adresse"] for m in etat["membres"] if m["id"] == id_a]

        with ServeurMuet(self.membres["A"]["port"]) as muet:
            if redemarrer_e:
                self.compagnons["E"].arreter()
                self.compagnons["E"] = self.lancer("E")
                attendu = ("POST", "/groupe/annonce", id_e)
            else:
                attendu = ("GET", "/groupe/rejoindre", None)
            # E asks A again at each of its rounds, which its polls of D count: after four of them, three
            # rounds have ended.
            self.sondages(self.d, 4, tags="E")
            self.assertGreaterEqual(muet.recues.count(attendu), 3, (muet.recues, self.compagnons["E"].journal()))
            self.assertEqual(adresse_de_a(), [self.adresse("A") if redemarrer_e else ""])
            self.assertNotIn(("GET", "/groupe/etat", id_e), muet.recues)
        self.compagnons["A"] = self.lancer("A")
        self.assertTrue(attendre(lambda: id_e in self.texte_etat("A")),
                        (self.compagnons["A"].journal(), self.compagnons["E"].journal()))
        self.assertTrue(attendre(lambda: "E" in self.tournois("A")))
