"""Three companions on 127.0.0.1 forming one server group: joining, shared reads, relayed writes,
referee logins, departures, an unreachable member, the shared banner, forged announcements, and a
hostile fourth member that holds the group code but not the referee password."""

import json
import os
import re
import shutil
import signal
import tempfile
import threading
import time
import unittest

from cryptography.hazmat.primitives.ciphers.aead import AESGCM

from .membre_signe import MembreSigne, cle_code, mac, ouvrir_code, sceller_code
from ..outils import DELAI, Appareil, Pilote, creer_evenement, journal_des_saisies, port_libre, resultat_en_base

PERIODE = "0.4"
CODE = "Tour de Garde"


def attendre(condition, pas=0.1):
    """True as soon as `condition()` is true, False after `DELAI` seconds."""
    fin = time.monotonic() + DELAI
    while time.monotonic() < fin:
        if condition():
            return True
        time.sleep(pas)
    return bool(condition())


def lire_etat(chemin):
    """Keys of the group state file by section, read the simple way (one line, one key)."""
    sections, courante = {}, None
    with open(chemin, encoding="utf-8") as f:
        for ligne in f:
            m = re.match(r"\s*\[(\w+)\]", ligne)
            if m:
                courante = sections.setdefault(m.group(1), {})
            elif courante is not None and "=" in ligne:
                cle, valeur = ligne.split("=", 1)
                courante[cle.strip()] = valeur.strip()
    return sections


class Compagnon(Pilote):
    """A companion on a fixed port whose window's group commands come from the stand-in's orders."""

    def __init__(self, evenement, appdata, port, periode=PERIODE):
        super().__init__(evenement, appdata, port, ("--adresse", "127.0.0.1", "--periode", periode))

    def commande(self, *champs):
        """Runs one group command; returns its answer line and the time it took."""
        debut = time.monotonic()
        return self.reponse(*champs), time.monotonic() - debut

    def tuer(self):
        self.processus.send_signal(signal.SIGKILL)
        self.processus.wait()


class SocleGroupe(unittest.TestCase):
    """Companions of one group on loopback, their files and the members played from Python."""

    # A companion's polling period other than PERIODE, by tag.
    periodes = {}

    def setUp(self):
        self.dossier = tempfile.mkdtemp(prefix="qoviweb_groupe_")
        self.membres, self.compagnons = {}, {}

    def demarrer(self, tags, mots_de_passe=None):
        for tag in tags:
            dossier = os.path.join(self.dossier, tag)
            appdata = os.path.join(dossier, "appdata")
            os.makedirs(appdata)
            mot_de_passe = (mots_de_passe or {}).get(tag, "secret")
            evenement, fichier = creer_evenement(os.path.join(dossier, "ev"), planches=2, mot_de_passe=mot_de_passe,
                                                 tag=tag)
            self.membres[tag] = {"evenement": evenement, "fichier": fichier, "appdata": appdata}
            self.lancer_sur_un_port_libre(tag, self.lancer)

    def lancer_sur_un_port_libre(self, tag, lancer):
        """Starts member `tag` by `lancer(tag)` on a free port, another one when a test running meanwhile
        took it first."""
        for essai in range(5):
            self.membres[tag]["port"] = port_libre()
            try:
                self.compagnons[tag] = lancer(tag)
                return
            except RuntimeError as e:
                if essai == 4 or "Adresse déjà utilisée" not in str(e):
                    raise

    def tearDown(self):
        for c in self.compagnons.values():
            c.arreter()
        shutil.rmtree(self.dossier, ignore_errors=True)

    def lancer(self, tag):
        m = self.membres[tag]
        return Compagnon(m["evenement"], m["appdata"], m["port"], self.periodes.get(tag, PERIODE))

    def adresse(self, tag):
        return "127.0.0.1:%d" % self.membres[tag]["port"]

    def config(self, tag):
        return Appareil(self.membres[tag]["port"]).get("/api/config").json()

    def tournois(self, tag):
        return {t["tag"]: t for t in self.config(tag)["tournois"]}

    def etat_groupe(self, tag):
        dossier = os.path.dirname(self.membres[tag]["evenement"])
        return lire_etat(os.path.join(dossier, "web_event.xni"))

    def texte_etat(self, tag):
        with open(os.path.join(os.path.dirname(self.membres[tag]["evenement"]), "web_event.xni"), encoding="utf-8") as f:
            return f.read()

    def adresse_notee(self, tag, id_membre):
        """The address member `tag`'s state file gives member `id_membre` (lines id;name;address;...)."""
        ligne = re.search(r"%s;[^;]*;([^;]*);" % id_membre, self.texte_etat(tag))
        return ligne.group(1) if ligne else None

    def annonce(self, tag):
        """The text of member `tag`'s banner file, empty without one."""
        chemin = os.path.join(os.path.dirname(self.membres[tag]["evenement"]), "annonce.txt")
        return open(chemin, encoding="utf-8").read() if os.path.exists(chemin) else ""

    def cle_publique(self, tag):
        """Member `tag`'s public identity key, as its join presentation gives it."""
        return Appareil(self.membres[tag]["port"]).get("/groupe/rejoindre").json()["cle"]

    def id_membre(self, tag):
        return self.etat_groupe(tag)["membre"]["id"]

    def au_nom_de(self, tag, ip="127.0.0.1", code=CODE):
        """A signing client that speaks as member `tag` (its identity key taken from its state file,
        or with another code) from `ip`."""
        m = MembreSigne(ip, "PC-" + tag, ecoute=False)
        m.id, m.port = self.id_membre(tag), self.membres[tag]["port"]
        m.charger_identite(self.etat_groupe(tag)["membre"]["cle"])
        m.groupe = self.etat_groupe("A")["groupe"]["id"]
        m.cle = cle_code(code, m.groupe)
        return m

    def trois_refus_espaces(self, signer):
        """Three wrongly signed requests at once (`signer(k)` sends the k-th): each refused, the three
        answers one second apart, as an address is answered one wrong signature at a time."""
        debut, statuts = time.monotonic(), []
        fils = [threading.Thread(target=lambda k=k: statuts.append(signer(k)[0].statut)) for k in range(3)]
        for f in fils:
            f.start()
        for f in fils:
            f.join()
        self.assertEqual(statuts, [403] * 3)
        self.assertGreaterEqual(time.monotonic() - debut, 2.5)

    def compter(self, tag, texte, attendu=1):
        journal = self.compagnons[tag].journal(texte)
        self.assertEqual(journal.count(texte), attendu, (texte, journal))

    def membre(self, ip, nom):
        """A Python member at `ip`, stopped with the test."""
        m = MembreSigne(ip, nom)
        self.addCleanup(m.fermer)
        return m

    def entrer(self, membre, tag="A"):
        """A Python member joins through companion `tag`: held until that companion's arbiter admits it."""
        port = self.membres[tag]["port"]
        attente = membre.rejoindre(port, CODE)
        self.assertEqual((attente.statut, attente.json().get("attente")), (409, True), attente.corps)
        self.assertEqual(self.compagnons[tag].commande("admettre", membre.id)[0], "ok " + json.dumps(membre.nom))
        r = membre.rejoindre(port, CODE)
        self.assertEqual(r.statut, 200, r.corps)
        return r

    def rejoindre(self, tag, par="A"):
        """Companion `tag` joins through `par`; when it cannot prove `par`'s referee password, `par`'s
        arbiter admits it once both screens showed the same fingerprints."""
        c = self.compagnons[tag]
        ordre = ("rejoindre", self.adresse(par), CODE, "PC-" + tag)
        r = c.commande(*ordre)[0]
        if r.startswith("refus Entrée en attente"):
            attentes = json.loads(self.compagnons[par].commande("attentes")[0][3:])
            self.assertEqual([a["nom"] for a in attentes], ["PC-" + tag])
            self.assertIn(attentes[0]["empreinte"], r)
            self.assertEqual(self.compagnons[par].commande("admettre", attentes[0]["empreinte"])[0],
                             "ok " + json.dumps("PC-" + tag))
            r = c.commande(*ordre)[0]
        self.assertEqual(r, "ok", c.journal())
        self.confirmer(tag, par)

    def empreinte_groupe(self, tag):
        return json.loads(self.compagnons[tag].commande("etat")[0][3:])["empreinte_groupe"]

    def confirmer(self, tag, par="A"):
        """The arbiter types on `tag` the group fingerprint `par` shows, once `par` knows the same members
        (the arrival of `tag` on its way)."""
        c = self.compagnons[tag]
        self.assertTrue(attendre(lambda: c.commande("confirmer", self.empreinte_groupe(par))[0] == "ok"),
                        (c.commande("confirmer", self.empreinte_groupe(par))[0], c.journal()[-2000:]))

    def former(self, tags="ABC"):
        a = self.compagnons["A"]
        self.assertEqual(a.commande("creer", "Open", CODE, "PC-A")[0], "ok", a.journal())
        # A wrong code changes nothing: asked again when a loaded machine let the group's 3 s limit pass.
        for _ in range(5):
            refus, duree = self.compagnons["B"].commande("rejoindre", self.adresse("A"), "faux", "PC-B")
            if "ne répond pas (délai dépassé)" not in refus:
                break
        self.assertEqual(refus, "refus Code du groupe incorrect.")
        self.assertGreaterEqual(duree, 1.0)
        for tag in tags[1:]:
            self.rejoindre(tag)
        # The joins spread by polling: slower on a loaded machine, and a failure shows where they stood.
        for tag in tags:
            self.assertTrue(attendre(lambda: set(self.tournois(tag)) == set(tags)),
                            (tag, list(self.tournois(tag)), self.compagnons[tag].journal()[-3000:]))
        # Every member has been polled (and challenged for the referee password) once.
        self.assertTrue(attendre(lambda: all(
            all(not t.get("indisponible") for t in self.tournois(tag).values()) for tag in tags)))
        time.sleep(3 * float(PERIODE))

    def rejoint(self, membre, tags="BC"):
        """A Python member joins through A and announces its arrival to the others, as a companion does;
        true once every companion has polled it."""
        self.entrer(membre)
        for tag in tags:
            arrivee, _ = membre.signe(self.membres[tag]["port"], self.id_membre(tag), "POST", "/groupe/annonce",
                                      membre.arrivee())
            self.assertEqual(arrivee.statut, 200, arrivee.corps)
        ids = [self.id_membre(tag) for tag in "A" + tags]
        return attendre(lambda: all(any(e.get("X-Qoviweb-Membre") == i for _, c, e, _ in membre.recues
                                        if c == "/groupe/etat") for i in ids))

    def sondages(self, membre, nombre, tags="AB"):
        """Waits until each companion of `tags` has polled the Python `membre` `nombre` more times."""
        ids = [self.id_membre(tag) for tag in tags]

        def compte():
            return [sum(c == "/groupe/etat" and e.get("X-Qoviweb-Membre") == i for _, c, e, _ in membre.recues)
                    for i in ids]

        depart = compte()
        self.assertTrue(attendre(lambda: all(n >= d + nombre for n, d in zip(compte(), depart))))


class SocleAvecMembreScripte(SocleGroupe):
    """A and B form the group, a scripted D (PC-D at 127.0.0.2) is admitted through B, then C joins: every
    member lists the tournaments of A, B and C."""

    def setUp(self):
        super().setUp()
        self.demarrer("ABC")
        self.former("AB")
        self.d = self.membre("127.0.0.2", "PC-D")
        self.assertTrue(self.rejoint(self.d, "B"))
        self.rejoindre("C")
        for tag in "ABC":
            self.assertTrue(attendre(lambda: set(self.tournois(tag)) == set("ABC")),
                            (tag, list(self.tournois(tag))))


class Groupe(SocleGroupe):
    def test_groupe_de_trois(self):
        self.demarrer("ABC")
        self.former()
        groupe = self.etat_groupe("A")["groupe"]
        self.assertEqual(groupe["code"], CODE)
        self.assertEqual(os.stat(os.path.join(os.path.dirname(self.membres["A"]["evenement"]), "web_event.xni")).st_mode & 0o777, 0o600)

        # Every member lists the players of every tournament.
        for tag in "ABC":
            joueurs = Appareil(self.membres[tag]["port"]).get("/api/joueurs").json()
            self.assertEqual({j["trn"] for j in joueurs["data"]}, set("ABC"), tag)
            self.assertEqual(joueurs["absents"], [])
            ronde = Appareil(self.membres[tag]["port"]).get("/api/ronde/A?ronde=1")
            self.assertEqual(ronde.statut, 200, ronde.corps)

        # A result entered on B for A's tournament is written once, into A's file.
        phone = Appareil(self.membres["B"]["port"], "Téléphone")
        r = phone.post("/api/resultat", {"tag": "A", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"})
        self.assertEqual(r.statut, 200, r.corps)
        self.assertNotEqual(resultat_en_base(self.membres["A"]["fichier"], 2), 0)
        self.assertEqual(len(journal_des_saisies(self.membres["A"]["fichier"])), 1)
        self.assertEqual(journal_des_saisies(self.membres["B"]["fichier"]), [])

        # A referee login on B holds on A and C for the same device.
        arbitre = Appareil(self.membres["B"]["port"], "Arbitre")
        arbitre.get("/api/config")
        ok = arbitre.post("/api/connexion", {"mot_de_passe": "secret"})
        self.assertEqual(ok.statut, 200, ok.corps)
        self.assertEqual(set(ok.json()["tournois"]), set("ABC"))
        self.assertEqual(arbitre.get("/api/joueur/A/2").statut, 200)  # relayed with the referee flag
        for tag in "AC":
            direct = Appareil(self.membres[tag]["port"])
            direct.cookie = arbitre.cookie
            self.assertEqual(direct.get("/api/joueur/%s/2" % tag).statut, 200, tag)
            self.assertIn("comme arbitre (par PC-B)", self.compagnons[tag].journal("comme arbitre (par PC-B)"))
        self.assertEqual(Appareil(self.membres["A"]["port"]).get("/api/joueur/A/2").statut, 409)

        # A banner edited on A reaches B and C.
        texte = "Ronde 2 à 14 h"
        with open(os.path.join(os.path.dirname(self.membres["A"]["evenement"]), "annonce.txt"), "w", encoding="utf-8") as f:
            f.write(texte)

        def banniere(tag):
            chemin = os.path.join(os.path.dirname(self.membres[tag]["evenement"]), "annonce.txt")
            return os.path.exists(chemin) and open(chemin, encoding="utf-8").read() == texte

        self.assertTrue(attendre(lambda: banniere("B") and banniere("C")))

        # A forged announcement (C speaking for A) is refused; a stranger is not a member.
        # (The stranger speaks from another address: its wrong codes hold up only that address.)
        id_a, id_b = self.id_membre("A"), self.id_membre("B")
        port_b = self.membres["B"]["port"]
        c = self.au_nom_de("C")
        faux, _ = c.signe(port_b, id_b, "POST", "/groupe/annonce", {"type": "depart", "membre": {"id": id_a}})
        self.assertEqual(faux.statut, 409, faux.corps)
        self.assertIn("annonce refusée", self.compagnons["B"].journal("annonce refusée"))
        self.assertIn("A", self.tournois("B"))
        etranger = self.au_nom_de("C", "127.0.0.4", "autre")
        depart_c = {"type": "depart", "membre": {"id": c.id}}
        self.assertEqual(etranger.signe(port_b, id_b, "POST", "/groupe/annonce", depart_c)[0].statut, 403)
        self.assertEqual(etranger.signe(port_b, id_b, "GET", "/groupe/etat")[0].statut, 403)
        self.assertEqual(etranger.signe(port_b, id_b, "GET", "/api/ronde/B", Relais="1")[0].statut, 403)

        # A new group code reaches every member; the group goes on with it.
        self.assertEqual(self.compagnons["A"].commande("modifier", "Open 2", "nouveau code", "PC-A")[0], "ok []")
        for tag in "BC":
            self.assertEqual(self.etat_groupe(tag)["groupe"]["code"], "nouveau code")
        time.sleep(3 * float(PERIODE))
        self.assertFalse(any(t.get("indisponible") for t in self.tournois("C").values()))
        # The previous code is dropped once every member has used the new one, not before.
        passe = "tous les membres ont le nouveau code"
        for tag in "ABC":
            self.assertTrue(attendre(lambda: passe in self.compagnons[tag].journal()), tag)
        ancien = self.au_nom_de("C", "127.0.0.5")
        self.assertEqual(ancien.signe(port_b, id_b, "GET", "/groupe/etat")[0].statut, 403)
        self.assertEqual(self.au_nom_de("C", "127.0.0.6", "nouveau code").signe(port_b, id_b, "GET", "/groupe/etat")[0].statut, 200)

        # B killed: unreachable on A and C after three polls, back once restarted.
        self.compagnons["B"].tuer()
        self.assertTrue(attendre(lambda: self.tournois("A")["B"]["indisponible"] and self.tournois("C")["B"]["indisponible"]))
        self.assertIn("PC-B injoignable", self.compagnons["A"].journal("PC-B injoignable"))
        coupe = Appareil(self.membres["A"]["port"]).post(
            "/api/resultat", {"tag": "B", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"})
        self.assertEqual(coupe.statut, 503)
        self.assertIn("PC-B", coupe.json()["erreur"])
        self.assertIn("PC-B", Appareil(self.membres["A"]["port"]).get("/api/joueurs").json()["absents"])
        self.compagnons["B"] = self.lancer("B")
        # While B registers again, A and C may briefly list no B at all: that is not "back" yet.
        de_retour = lambda tag: not self.tournois(tag).get("B", {"indisponible": True})["indisponible"]
        self.assertTrue(attendre(lambda: de_retour("A") and de_retour("C")))

        # C leaves: A and B no longer list its tournament; its state file is gone.
        self.assertEqual(self.compagnons["C"].commande("quitter")[0], "ok")
        self.assertTrue(attendre(lambda: "C" not in self.tournois("A") and "C" not in self.tournois("B")))
        self.assertFalse(os.path.exists(os.path.join(os.path.dirname(self.membres["C"]["evenement"]), "web_event.xni")))
        self.assertEqual(set(self.tournois("C")), {"C"})

    def test_mot_de_passe_different_et_dossier_copie(self):
        self.demarrer("AB", {"B": "autre"})
        self.former("AB")
        self.assertIn("Mot de passe arbitre différent sur PC-B", self.compagnons["A"].journal("Mot de passe arbitre différent sur PC-B"))

        # Without the same password, A and B still serve each other's pairings and relay players' results.
        telephone = Appareil(self.membres["A"]["port"], "Téléphone")
        self.assertEqual(telephone.get("/api/ronde/B?ronde=1").statut, 200)
        r = telephone.post("/api/resultat", {"tag": "B", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"})
        self.assertEqual(r.statut, 200, r.corps)
        self.assertNotEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)

        # B's referee is not A's: neither the spread login nor the relay flag gives rights on A.
        arbitre = Appareil(self.membres["B"]["port"], "Arbitre")
        arbitre.get("/api/config")
        self.assertEqual(arbitre.post("/api/connexion", {"mot_de_passe": "autre"}).statut, 200)
        self.assertEqual(arbitre.get("/api/joueur/B/2").statut, 200)
        self.assertEqual(arbitre.get("/api/joueur/A/2").statut, 409)
        direct = Appareil(self.membres["A"]["port"])
        direct.cookie = arbitre.cookie
        self.assertEqual(direct.get("/api/joueur/A/2").statut, 409)
        # B does not even hand its referee's id (a credential) to A; one sent in B's name is refused.
        relaye = Appareil(self.membres["B"]["port"])
        relaye.cookie = arbitre.cookie
        self.assertEqual(relaye.get("/api/joueur/A/2").statut, 409)
        faux, _ = self.au_nom_de("B").signe(self.membres["A"]["port"], self.id_membre("A"), "POST",
                                            "/groupe/arbitre", {"client": arbitre.cookie, "connecte": True})
        self.assertEqual(faux.statut, 409, faux.corps)
        refus = self.compagnons["A"].journal("connexion arbitre refusée (par PC-B")
        self.assertEqual(refus.count("connexion arbitre refusée (par PC-B"), 1, "only the forged one reached A")
        self.assertEqual(direct.get("/api/joueur/A/2").statut, 409)
        self.assertNotIn(arbitre.cookie, self.compagnons["A"].journal() + self.compagnons["B"].journal())

        # A join carrying A's own member id comes from a copy of A's folder: refused, logged once.
        id_a = self.etat_groupe("A")["membre"]["id"]
        demande = {"membre": {"id": id_a, "nom": "Copie", "port": 8080}}
        for _ in range(2):
            r = Appareil(self.membres["A"]["port"]).post("/groupe/rejoindre", demande)
            self.assertEqual(r.statut, 409)
            self.assertIn("même identifiant", r.json()["erreur"])
        self.assertEqual(self.compagnons["A"].journal("dossier d'événement copié").count("dossier d'événement copié"), 1)
        self.assertEqual(set(self.tournois("A")), set("AB"))

    def test_membre_hostile(self):
        """A fourth member holding the code but not the referee password tries each attack; each is
        refused and logged once, and the three companions go on as one group."""
        self.demarrer("ABC")
        self.former()
        x = MembreSigne("127.0.0.2")
        self.addCleanup(x.fermer)
        port = {tag: self.membres[tag]["port"] for tag in "ABC"}
        ids = {tag: self.id_membre(tag) for tag in "ABC"}
        self.entrer(x)
        # As a companion does, it announces its arrival to the members that A's reply named.
        for tag in "BC":
            arrivee, _ = x.signe(port[tag], ids[tag], "POST", "/groupe/annonce", x.arrivee())
            self.assertEqual(arrivee.statut, 200, arrivee.corps)
        polle_par = lambda tag: any(e.get("X-Qoviweb-Membre") == ids[tag] for _, c, e, _ in x.recues
                                    if c == "/groupe/etat")
        self.assertTrue(attendre(lambda: all(polle_par(tag) for tag in "ABC")))
        for tag in "ABC":
            self.assertNotIn(CODE.replace(" ", "%20"), str(x.recues))

        # Impersonation: X signs a poll and a relayed result "as B" with the right code but its own key.
        # Refused and logged once; B's address on A stays B's, so A's requests and relays still reach B.
        adresse_b = self.adresse_notee("A", ids["B"])
        self.assertEqual(adresse_b, self.adresse("B"))
        for _ in range(2):
            usurpe, _ = x.signe(port["A"], ids["A"], "GET", "/groupe/etat", Membre=ids["B"])
            self.assertEqual(usurpe.statut, 403, usurpe.corps)
        self.compter("A", "demande au nom de PC-B reçue de 127.0.0.2 (GET /groupe/etat) sans la signature")
        resultat_b = {"tag": "A", "ronde": 1, "blanc": 4, "noir": 5, "res": "1-0"}
        usurpe, _ = x.signe(port["A"], ids["A"], "POST", "/api/resultat", resultat_b, Relais="1", Membre=ids["B"])
        self.assertEqual(usurpe.statut, 403, usurpe.corps)
        self.assertEqual(resultat_en_base(self.membres["A"]["fichier"], 4), 0)
        self.assertEqual(self.adresse_notee("A", ids["B"]), adresse_b)
        # A forged departure of B, in B's name: B stays in every member's group.
        depart_b = {"type": "depart", "membre": {"id": ids["B"]}}
        for tag in "AC":
            faux_depart, _ = x.signe(port[tag], ids[tag], "POST", "/groupe/annonce", depart_b, Membre=ids["B"])
            self.assertEqual(faux_depart.statut, 403, faux_depart.corps)
        # Logged once per sender and address, not once per request.
        self.compter("A", "demande au nom de PC-B reçue de 127.0.0.2")
        self.compter("C", "demande au nom de PC-B reçue de 127.0.0.2 (POST /groupe/annonce)")
        # A phantom: a request signed with the code from an id no join registered adds nobody, and an
        # arrival cannot take over a known member's id with another key.
        fantome = MembreSigne("127.0.0.2", "PC-Fantome", ecoute=False)
        fantome.groupe, fantome.cle, fantome.port = x.groupe, x.cle, x.port
        self.assertEqual(fantome.signe(port["A"], ids["A"], "GET", "/groupe/etat")[0].statut, 403)
        self.compter("A", "demande d'un membre inconnu (%s) reçue de 127.0.0.2" % fantome.id)
        arrivee_b = {"type": "arrivee", "membre": {"id": ids["B"], "nom": "PC-B", "cle": x.cle_publique}}
        self.assertEqual(x.signe(port["C"], ids["C"], "POST", "/groupe/annonce", arrivee_b, Membre=ids["B"])[0].statut, 403)
        for tag in "AC":
            self.assertNotIn(fantome.id, self.texte_etat(tag))
            self.assertEqual(self.adresse_notee(tag, ids["B"]), adresse_b, tag)

        # Nothing served is derived from the referee password alone: there is nothing to echo, and
        # a made-up answer to the challenge is told apart.
        etat, _ = x.signe(port["A"], ids["A"], "GET", "/groupe/etat")
        self.assertEqual(etat.statut, 200, etat.corps)
        self.assertNotIn("mdp", etat.json())
        self.compter("A", "Mot de passe arbitre différent sur PC-X")

        # Granting rights: even with a challenge A handed out, a forged proof grants nothing.
        defi, _ = x.signe(port["A"], ids["A"], "POST", "/groupe/defi", {"defi": os.urandom(16).hex()})
        self.assertEqual(defi.statut, 200, defi.corps)
        complice = Appareil(port["A"])
        complice.get("/api/config")
        octroi, _ = x.signe(port["A"], ids["A"], "POST", "/groupe/arbitre", {"client": complice.cookie, "connecte": True},
                            Defi=defi.json()["defi"], Preuve=os.urandom(32).hex())
        self.assertEqual(octroi.statut, 409, octroi.corps)
        self.compter("A", "connexion arbitre refusée (par PC-X")
        self.assertEqual(complice.get("/api/joueur/A/2").statut, 409)

        # Relaying a referee write: the flag without a proof is a player's request.
        permuter = {"tag": "B", "ronde": 1, "blanc": 2, "noir": 3}
        relais, _ = x.signe(port["B"], ids["B"], "POST", "/api/permuter", permuter, Relais="1", Arbitre="1",
                            Client=complice.cookie)
        self.assertEqual(relais.statut, 409, relais.corps)
        self.compter("B", "droits d'arbitre non repris de PC-X")
        # A player's result it relays is taken, as from any member.
        resultat = {"tag": "B", "ronde": 1, "blanc": 4, "noir": 5, "res": "0-1"}
        relaye, capture_resultat = x.signe(port["B"], ids["B"], "POST", "/api/resultat", resultat, Relais="1")
        self.assertEqual(relaye.statut, 200, relaye.corps)
        self.assertNotEqual(resultat_en_base(self.membres["B"]["fichier"], 4), 0)

        # A referee logging in on B: B challenges X, which cannot answer, and never sends it the id.
        arbitre = Appareil(port["B"], "Arbitre")
        arbitre.get("/api/config")
        self.assertEqual(arbitre.post("/api/connexion", {"mot_de_passe": "secret"}).statut, 200)
        self.assertEqual(arbitre.get("/api/joueur/A/2").statut, 200)
        de_b = [(c, e, corps) for _, c, e, corps in x.recues if e.get("X-Qoviweb-Membre") == ids["B"]]
        self.assertIn("/groupe/defi", [c for c, _, _ in de_b])
        self.assertNotIn("/groupe/arbitre", [c for c, _, _ in de_b])
        self.assertNotIn(arbitre.cookie, str(x.recues))

        # Replays: a request B signed for X, sent on to A; one of ours sent twice; one from the past.
        _, _, entetes_b, _ = next(r for r in x.recues if r[1] == "/groupe/etat" and r[2].get("X-Qoviweb-Membre") == ids["B"])
        rejeu = {k: v for k, v in entetes_b.items() if k.lower().startswith("x-qoviweb-")}
        self.assertEqual(x.envoyer(port["A"], "GET", "/groupe/etat", entetes=rejeu).statut, 403)
        self.compter("A", "demande pour un autre membre reçue de 127.0.0.2")
        _, capture = x.signe(port["A"], ids["A"], "GET", "/groupe/etat")
        for _ in range(2):
            self.assertEqual(x.envoyer(port["A"], "GET", "/groupe/etat", entetes=capture).statut, 403)
        self.compter("A", "demande rejouée reçue de 127.0.0.2")
        self.assertEqual(x.signe(port["A"], ids["A"], "GET", "/groupe/etat", decalage=-600)[0].statut, 403)
        self.compter("A", "demande hors délai reçue de 127.0.0.2")

        # Guessing codes on /groupe/etat: answered one at a time, then the address is locked out,
        # even for the right code; the members' own address is not.
        devin = MembreSigne("127.0.0.3")
        self.addCleanup(devin.fermer)
        devin.groupe = x.groupe
        self.trois_refus_espaces(lambda k: devin.signe(port["A"], ids["A"], "GET", "/groupe/etat",
                                                       cle=cle_code("essai %d" % k, x.groupe)))
        for k in range(3, 11):
            self.assertEqual(devin.signe(port["A"], ids["A"], "GET", "/groupe/etat",
                                         cle=cle_code("essai %d" % k, x.groupe))[0].statut, 403)
        devin.cle = x.cle
        self.assertEqual(devin.signe(port["A"], ids["A"], "GET", "/groupe/etat")[0].statut, 403)
        self.compter("A", "code incorrect depuis 127.0.0.3")
        self.compter("A", "127.0.0.3 bloquée pour 10 minutes")

        # A code change from X, a member without the referee password, is refused (logged once), and so is
        # one signed with a code that is not the current one; no member's code moves.
        def changement(cle_envoi, nouveau):
            corps = {"type": "modification", "membre": {"id": x.id},
                     "groupe": {"nom": "Open", "code_chiffre": sceller_code(x.chiffrements[ids["A"]], x.groupe, ids["A"], nouveau)}}
            return x.signe(port["A"], ids["A"], "POST", "/groupe/annonce", corps, cle=cle_code(cle_envoi, x.groupe))[0]
        for nouveau in ("pirate 1", "pirate 2"):
            refus = changement(CODE, nouveau)
            self.assertEqual(refus.statut, 409, refus.corps)
        self.compter("A", "changement de nom ou de code refusé de PC-X : sans preuve du mot de passe arbitre")
        self.assertEqual(changement("pirate 1", "pirate 3").statut, 403)
        for tag in "ABC":
            self.assertEqual(self.etat_groupe(tag)["groupe"]["code"], CODE)
        time.sleep(4 * float(PERIODE))
        for tag in "ABC":
            self.assertEqual(set(self.tournois(tag)), set("ABC"), tag)
            self.assertFalse(any(t.get("indisponible") for t in self.tournois(tag).values()), tag)
        self.assertEqual(Appareil(port["A"]).get("/api/joueurs").json()["absents"], [])

        # Its poll replies name 500 made-up members at addresses it chose: none is added, none polled.
        fantomes = [{"id": os.urandom(6).hex(), "nom": "F%d" % k, "adresse": "127.0.0.9:%d" % (20000 + k)}
                    for k in range(500)]
        x.membres = fantomes
        time.sleep(4 * float(PERIODE))
        x.membres = []
        for tag in "ABC":
            with open(os.path.join(os.path.dirname(self.membres[tag]["evenement"]), "web_event.xni"), encoding="utf-8") as f:
                contenu = f.read()
            self.assertFalse(any(f["id"] in contenu for f in fantomes), tag)

        # Wrong signatures on a relayed device route are throttled per address as on the group routes.
        faussaire = MembreSigne("127.0.0.7", "PC-F", ecoute=False)
        faussaire.groupe = x.groupe
        self.trois_refus_espaces(lambda k: faussaire.signe(port["B"], ids["B"], "GET", "/api/ronde/B",
                                                           cle=cle_code("essai %d" % k, x.groupe), Relais="1"))
        self.compter("B", "code incorrect depuis 127.0.0.7")

        # A clock a year ahead that claims to have come first, with a banner "from the future": no
        # member's clock moves and no banner is planted; an honest one still spreads.
        pirate = "PIRATE : ronde annulée, rentrez chez vous"
        an = 365 * 86400
        x.avance, x.entree = an, 1
        x.annonce = {"texte": pirate, "active": True, "version": time.time() + an, "membre": x.id}
        time.sleep(4 * float(PERIODE))

        def annonce(tag):
            chemin = os.path.join(os.path.dirname(self.membres[tag]["evenement"]), "annonce.txt")
            return open(chemin, encoding="utf-8").read() if os.path.exists(chemin) else ""

        for tag in "ABC":
            self.compter(tag, "annonce de PC-X refusée : ce membre n'a pas prouvé le mot de passe arbitre")
            self.assertNotEqual(annonce(tag), pirate, tag)
            heure = Appareil(port[tag]).get("/ping").json()["heure"] / 1000.0
            self.assertLess(abs(heure - time.time()), 130, tag)
        honnete = "Ronde 3 à 16 h"
        with open(os.path.join(os.path.dirname(self.membres["C"]["evenement"]), "annonce.txt"), "w", encoding="utf-8") as f:
            f.write(honnete)
        self.assertTrue(attendre(lambda: annonce("A") == honnete and annonce("B") == honnete))
        x.avance, x.annonce = 0, None

        # B restarts, its nonces gone: the relayed result captured on the wire and sent again is
        # refused for its time; A and C go on relaying players' results to B.
        self.compagnons["B"].arreter()
        self.compagnons["B"] = self.lancer("B")
        rejeu = x.envoyer(port["B"], "POST", "/api/resultat", json.dumps(resultat).encode(), capture_resultat)
        self.assertEqual(rejeu.statut, 403, rejeu.corps)
        self.compter("B", "datée d'avant le démarrage de ce serveur reçue de 127.0.0.2")
        de_retour = lambda tag: not self.tournois(tag).get("B", {"indisponible": True})["indisponible"]
        self.assertTrue(attendre(lambda: de_retour("A") and de_retour("C")))
        telephone = Appareil(port["A"], "Téléphone")
        r = telephone.post("/api/resultat", {"tag": "B", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"})
        self.assertEqual(r.statut, 200, r.corps)
        self.assertNotEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)

        # The arbiter's own change, proved, reaches B and C, which then go on with A.
        self.assertEqual(self.compagnons["A"].commande("modifier", "Open", "code de l'arbitre", "PC-A")[0], "ok []")
        for tag in "BC":
            self.assertEqual(self.etat_groupe(tag)["groupe"]["code"], "code de l'arbitre", tag)
        time.sleep(4 * float(PERIODE))
        for tag in "ABC":
            self.assertFalse(any(t.get("indisponible") for t in self.tournois(tag).values()), tag)

    def test_retrait_d_un_membre(self):
        """D holds the code and is a member; the arbiter removes it: the new code reaches every other
        member sealed for its own key, D's old code no longer opens anything and nobody waits for D."""
        self.demarrer("ABC")
        self.former()
        port = {tag: self.membres[tag]["port"] for tag in "ABC"}
        ids = {tag: self.id_membre(tag) for tag in "ABC"}
        d, e = MembreSigne("127.0.0.2", "PC-D"), MembreSigne("127.0.0.3", "PC-E")
        self.addCleanup(d.fermer)
        self.addCleanup(e.fermer)
        self.assertTrue(self.rejoint(d))
        self.assertTrue(self.rejoint(e))
        groupe = d.groupe

        # D, without the referee password, cannot remove another member: C keeps B and its code.
        retrait_b = {"type": "modification", "membre": {"id": d.id}, "retires": [ids["B"]],
                     "groupe": {"nom": "Open", "code_chiffre": sceller_code(d.chiffrements[ids["C"]], groupe, ids["C"],
                                                                            "code de D")}}
        refus, _ = d.signe(port["C"], ids["C"], "POST", "/groupe/annonce", retrait_b)
        self.assertEqual(refus.statut, 409, refus.corps)
        self.compter("C", "retrait de membre refusé de PC-D")
        self.assertEqual(self.etat_groupe("C")["groupe"]["code"], CODE)
        self.assertIn(ids["B"], self.texte_etat("C"))

        # The arbiter on A removes D: B, C and E get the new code, D gets nothing.
        recu_par_d = len(d.codes_scelles)
        self.assertEqual(self.compagnons["A"].commande("retirer", "PC-D", "code sans D")[0], "ok []")
        for tag in "BC":
            self.assertEqual(self.etat_groupe(tag)["groupe"]["code"], "code sans D", tag)
            self.compter(tag, "PC-D retiré du groupe par PC-A")
        self.assertEqual(len(d.codes_scelles), recu_par_d)
        scelle = e.codes_scelles[-1]
        self.assertEqual(e.ouvrir(scelle), "code sans D")
        # What E was sent opens neither with D's key nor with anything drawn from the old code.
        self.assertIsNone(ouvrir_code(d.prive_chiffrement, groupe, e.id, scelle))
        octets = bytes.fromhex(scelle)
        ancienne = bytes.fromhex(mac(cle_code(CODE, groupe), "chiffrement du code"))
        for iv, chiffre in ((octets[:12], octets[12:]), (octets[32:44], octets[44:])):
            with self.assertRaises(Exception):
                AESGCM(ancienne).decrypt(iv, chiffre, groupe.encode())

        # D's old code is refused everywhere and lets it in again nowhere.
        for tag in "ABC":
            self.assertEqual(d.signe(port[tag], ids[tag], "GET", "/groupe/etat")[0].statut, 403, tag)
            self.assertNotIn(d.id, self.texte_etat(tag), tag)
        # Its own key tells it from a code guesser: answered "retiré", its address not counted against.
        self.compter("A", "demande d'un membre retiré (%s) reçue de 127.0.0.2" % d.id)
        self.assertNotIn("code incorrect depuis 127.0.0.2", self.compagnons["A"].journal())
        self.assertEqual(d.rejoindre(port["A"], CODE).json()["erreur"], "retiré")

        # Nobody waits for D: once E has used the new code, the old one is dropped on every member.
        e.cle = cle_code("code sans D", groupe)
        for tag in "ABC":
            self.assertEqual(e.signe(port[tag], ids[tag], "GET", "/groupe/etat")[0].statut, 200, tag)
        for tag in "ABC":
            self.assertTrue(attendre(lambda: "tous les membres ont le nouveau code" in self.compagnons[tag].journal()), tag)
        telephone = Appareil(port["C"], "Téléphone")
        r = telephone.post("/api/resultat", {"tag": "A", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"})
        self.assertEqual(r.statut, 200, r.corps)
        self.assertNotEqual(resultat_en_base(self.membres["A"]["fichier"], 2), 0)
        for tag in "ABC":
            self.assertFalse(any(t.get("indisponible") for t in self.tournois(tag).values()), tag)

    def test_horloges_decalees(self):
        """B's clock 5 minutes ahead, C's an hour behind: the group forms and serves as one; no member's
        clock moves another's, and a banner reaches only the members whose clock it is not ahead of."""
        self.demarrer("ABC")
        avances = {"A": 0, "B": 300, "C": -3600}
        for tag in "BC":
            self.assertEqual(self.compagnons[tag].commande("horloge", str(avances[tag]))[0], "ok")
        self.former()
        for tag in "ABC":
            heure = Appareil(self.membres[tag]["port"]).get("/ping").json()["heure"] / 1000.0
            self.assertLess(abs(heure - time.time() - avances[tag]), 10, tag)
        for saisie, proprietaire in (("C", "B"), ("B", "C"), ("A", "C")):
            telephone = Appareil(self.membres[saisie]["port"], "Téléphone")
            r = telephone.post("/api/resultat", {"tag": proprietaire, "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"})
            self.assertEqual(r.statut, 200, (saisie, proprietaire, r.corps))
            self.assertNotEqual(resultat_en_base(self.membres[proprietaire]["fichier"], 2), 0, proprietaire)
            self.assertTrue(attendre(lambda: len(journal_des_saisies(self.membres[proprietaire]["fichier"])) == 1))

        texte = "Ronde 2 à 14 h"
        with open(os.path.join(os.path.dirname(self.membres["A"]["evenement"]), "annonce.txt"), "w", encoding="utf-8") as f:
            f.write(texte)
        self.assertTrue(attendre(lambda: self.annonce("B") == texte))
        self.compter("C", "annonce de PC-A datée de")
        self.assertNotEqual(self.annonce("C"), texte)

        self.assertEqual(self.compagnons["A"].commande("modifier", "Open", "code décalé", "PC-A")[0], "ok []")
        for tag in "BC":
            self.assertEqual(self.etat_groupe(tag)["groupe"]["code"], "code décalé", tag)
        for tag in "ABC":
            self.assertTrue(attendre(lambda: "tous les membres ont le nouveau code" in self.compagnons[tag].journal()), tag)
            self.assertFalse(any(t.get("indisponible") for t in self.tournois(tag).values()), tag)

    def test_valeurs_que_le_fichier_du_groupe_ne_peut_garder(self):
        """A code or a name holding both quote characters and a "#" cannot be written in the group's file:
        refused when typed, instead of a group that is never saved and a line in the log."""
        self.demarrer("A")
        a = self.compagnons["A"]
        fichier = os.path.join(os.path.dirname(self.membres["A"]["evenement"]), "web_event.xni")
        mauvais = "l'\"open\" #1"
        refus = " impossible à enregistrer : guillemets et apostrophes à la fois. En choisir un autre."
        self.assertEqual(a.commande("creer", "Open", mauvais, "PC-A")[0], "refus Code du groupe" + refus)
        # A code change goes sealed in the group's list, whose entries are bounded.
        trop_long = "refus Code du groupe trop long : 256 caractères au plus."
        self.assertEqual(a.commande("creer", "Open", "x" * 257, "PC-A")[0], trop_long)
        self.assertFalse(os.path.exists(fichier))
        self.assertEqual(a.commande("creer", "Open", CODE, "PC-A")[0], "ok", a.journal())
        for ordre, champ in ((("Open", mauvais, "PC-A"), "Code du groupe"), ((mauvais, CODE, "PC-A"), "Nom du groupe"),
                             (("Open", CODE, mauvais), "Nom de ce serveur")):
            self.assertEqual(a.commande("modifier", *ordre)[0], "refus " + champ + refus)
        self.assertEqual(a.commande("modifier", "Open", "x" * 257, "PC-A")[0], trop_long)
        self.assertEqual(a.commande("modifier", "Open", "x" * 256, "PC-A")[0], "ok []")
        self.assertEqual(self.etat_groupe("A")["groupe"]["code"], "x" * 256)
        self.assertNotIn("impossible (", a.journal())

    def test_sondage_apres_l_arrivee(self):
        """C joins through A while B takes its time to answer C's arrival: C polls B only once B has
        answered, as a poll from a member B does not know yet is refused and slows C's address there."""
        self.demarrer("AC")
        self.assertEqual(self.compagnons["A"].commande("creer", "Open", CODE, "PC-A")[0], "ok")
        b = MembreSigne("127.0.0.1", "PC-B")
        self.addCleanup(b.fermer)
        time.sleep(1)  # its stamps are whole seconds, and A takes none from before its start
        self.entrer(b)
        # Three polling rounds, well within the 3 s a member waits for an answer even on a loaded machine:
        # past that wait, polls may go.
        b.retard_annonce = 1.2
        c = self.compagnons["C"]
        self.assertEqual(c.commande("rejoindre", self.adresse("A"), CODE, "PC-C")[0], "ok", c.journal())
        de_c = self.id_membre("C")
        self.assertTrue(attendre(lambda: ("recue", "/groupe/etat", de_c) in b.ordre))
        depuis_c = [(quoi, chemin) for quoi, chemin, qui in b.ordre if qui == de_c]
        self.assertEqual(depuis_c[:2], [("recue", "/groupe/annonce"), ("repondue", "/groupe/annonce")], depuis_c)

    def test_reponse_de_sondage_signee(self):
        """B stopped, another PC answers A's polls at B's address in B's name: without B's signature the
        reply is ignored, its made-up tournament and banner taken nowhere; B back, all is as before."""
        self.demarrer("AB")
        self.former("AB")
        ids = {tag: self.id_membre(tag) for tag in "AB"}
        groupe = self.etat_groupe("A")["groupe"]["id"]
        self.compagnons["B"].tuer()
        faux = MembreSigne("127.0.0.1", "PC-B", port_ecoute=self.membres["B"]["port"])
        self.addCleanup(faux.fermer)
        faux.id, faux.groupe = ids["B"], groupe
        faux.tournois = [{"tag": "Z", "nom": "Faux tournoi", "ordre": 1}]
        faux.annonce = {"texte": "Faux", "active": True, "version": time.time(), "membre": ids["B"]}
        self.assertTrue(attendre(lambda: len([1 for _, c, _, _ in faux.recues if c == "/groupe/etat"]) >= 4))
        self.compter("A", "réponse reçue de %s pour PC-B sans la signature de ce membre : ignorée" % self.adresse("B"))
        self.assertNotIn("Z", self.tournois("A"))
        self.assertTrue(self.tournois("A")["B"]["indisponible"])
        self.assertNotEqual(self.annonce("A"), "Faux")
        faux.fermer()
        self.compagnons["B"] = self.lancer("B")
        self.assertTrue(attendre(lambda: not self.tournois("A").get("B", {"indisponible": True})["indisponible"]))
        self.assertNotIn("Z", self.tournois("A"))


if __name__ == "__main__":
    unittest.main()
