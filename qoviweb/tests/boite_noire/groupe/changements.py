"""The group's changes kept in one list that every member hands on at each poll, and the tags' first
publishers kept across a restart: what a PC that was off, paused or restarted missed reaches it all the
same. Companions A and B, a Python member D admitted on A, then a companion C that joins after D."""

import json
import os
import shutil
import signal
import time

from .groupe import CODE, PERIODE, SocleAvecMembreScripte, SocleGroupe, attendre
from ..outils import Appareil, resultat_en_base


class OutilsChangements:
    def etat(self, tag):
        return json.loads(self.compagnons[tag].commande("etat")[0][3:])

    def a_jour(self, tag):
        """Whom companion `tag`'s group tab shows up to date: {name: bool}, this PC included."""
        e = self.etat(tag)
        return dict({e["moi"]["nom"]: e["moi"]["a_jour"]}, **{m["nom"]: m["a_jour"] for m in e["membres"]})

    def redemarrer(self, tag):
        self.compagnons[tag].arreter()
        self.compagnons[tag] = self.lancer(tag)

    def pause(self, tag):
        """Companion `tag`'s process stopped (SIGSTOP) for the block, then resumed."""
        test, processus = self, self.compagnons[tag].processus

        class Pause:
            def __enter__(self):
                processus.send_signal(signal.SIGSTOP)
                test.addCleanup(lambda: processus.poll() is None and processus.send_signal(signal.SIGCONT))

            def __exit__(self, *_):
                processus.send_signal(signal.SIGCONT)

        return Pause()

    def referee(self, tag, cookie):
        """A device on companion `tag` with the cookie `cookie` (one browser, companions on one host)."""
        a = Appareil(self.membres[tag]["port"], "Arbitre")
        a.cookie = cookie
        return a

    def repond(self, tag):
        try:
            return Appareil(self.membres[tag]["port"]).get("/api/config").statut == 200
        except OSError:
            return False

    def est_arbitre(self, appareil, tag):
        return appareil.get("/api/joueur/%s/2" % tag).statut == 200


class Changements(OutilsChangements, SocleAvecMembreScripte):
    def test_deconnexion_pendant_une_panne(self):
        """The referee logs in on A (recognised on B and C); B is killed; the referee logs out on A: C drops
        him at once, and B, restarted, takes the logout from the list before serving him as referee."""
        arbitre = Appareil(self.membres["A"]["port"], "Arbitre")
        self.assertEqual(arbitre.post("/api/connexion", {"mot_de_passe": "secret"}).statut, 200)
        directs = {}
        for tag in "BC":
            directs[tag] = Appareil(self.membres[tag]["port"], "Arbitre")
            directs[tag].cookie = arbitre.cookie
            self.assertTrue(attendre(lambda: directs[tag].get("/api/joueur/%s/2" % tag).statut == 200), tag)
        self.compagnons["B"].tuer()
        self.assertEqual(arbitre.post("/api/deconnexion", {}).statut, 200)
        self.assertEqual(directs["C"].get("/api/joueur/C/2").statut, 409)
        self.compagnons["B"] = self.lancer("B")
        self.assertTrue(attendre(lambda: not self.tournois("B")["A"]["indisponible"]))
        time.sleep(6 * float(PERIODE))
        self.assertEqual(directs["B"].get("/api/joueur/B/2").statut, 409, self.compagnons["B"].journal()[-2000:])
        ff = directs["B"].post("/api/resultat", {"tag": "B", "ronde": 1, "blanc": 2, "noir": 3, "res": "F-F"})
        self.assertNotEqual(ff.statut, 200, ff.corps)
        self.assertEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)

    def test_retrait_manque_puis_redemarrage(self):
        """D is removed on A while C's process is paused, and A restarts before its next round: C, resumed,
        drops D and takes the new code from the list (from A or B), shown "pas à jour" meanwhile; it refuses
        nothing of A's (the announcement that reached it late carries the change as an entry)."""
        self.retrait_manque(tuer_c=False)

    def test_retrait_manque_puis_redemarrage_de_tous(self):
        """The same, C killed while still paused and restarted: the announcement waiting in its socket dies
        with it, and the list alone gives it the removal."""
        self.retrait_manque(tuer_c=True)

    def retrait_manque(self, tuer_c):
        id_d = self.d.id
        with self.pause("C"):
            r = self.compagnons["A"].commande("retirer", "PC-D", "code sans D")[0]
            self.assertEqual(r, 'ok ["PC-C"]')
            self.redemarrer("A")
            self.assertTrue(attendre(lambda: self.a_jour("B").get("PC-C") is False), self.etat("B"))
            if tuer_c:
                self.compagnons["C"].tuer()
        if tuer_c:
            self.assertIn(id_d, self.texte_etat("C"))
            self.compagnons["C"] = self.lancer("C")
        for tag in "ABC":
            self.assertTrue(attendre(lambda: self.etat_groupe(tag)["groupe"]["code"] == "code sans D"), tag)
            self.assertTrue(attendre(lambda: id_d not in self.texte_etat(tag)), tag)
        self.assertTrue(attendre(lambda: "D" not in self.tournois("C")))
        self.assertEqual(self.d.signe(self.membres["C"]["port"], self.id_membre("C"), "GET", "/groupe/etat")[0].statut,
                         403)
        for tag in "ABC":
            self.assertTrue(attendre(lambda: all(self.a_jour(tag).values())), (tag, self.a_jour(tag)))
            self.assertTrue(attendre(lambda: "tous les membres ont le nouveau code" in self.compagnons[tag].journal()),
                            tag)
        self.assertNotIn("refusé de PC-A", self.compagnons["C"].journal())
        telephone = Appareil(self.membres["C"]["port"], "Téléphone")
        r = telephone.post("/api/resultat", {"tag": "A", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"})
        self.assertEqual(r.statut, 200, r.corps)

    def test_premier_publieur_apres_redemarrage(self):
        """D (admitted before C) lists C's tag after C published it: it stays C's, also once A restarts:
        reads from C, the tab marks D, the log blames D only."""
        self.d.tournois = [dict(self.tournois("A")["C"], membre="PC-D")]
        self.sondages(self.d, 3)
        self.redemarrer("A")
        self.assertTrue(attendre(lambda: not self.tournois("A")["C"]["indisponible"]))
        self.sondages(self.d, 3, "A")
        self.assertEqual(self.tournois("A")["C"]["membre"], "PC-C")
        marques = {m["nom"]: [t.get("conflit", False) for t in m["tournois"]] for m in self.etat("A")["membres"]}
        self.assertEqual((marques["PC-D"], marques["PC-C"]), ([True], [False]))
        self.assertNotIn("PC-C publie le tournoi C", self.compagnons["A"].journal())
        recues = len(self.d.recues)
        self.assertEqual(Appareil(self.membres["A"]["port"]).get("/api/ronde/C?ronde=1").statut, 200)
        self.assertFalse(any(c.startswith("/api/ronde") for _, c, _, _ in self.d.recues[recues:]))

    def test_conflit_tranche_et_revendicateur_eteint(self):
        """D lists every tag: every relayed result is refused naming the claimants. The arbiter gives C's
        tournament to PC-C on A's group tab: B takes that too, and results for C go through there while D
        still lists it. D switched off: it no longer holds up the others' results."""
        self.d.tournois = [dict(t, membre="PC-D") for t in self.tournois("A").values()]
        self.sondages(self.d, 3)
        telephone = Appareil(self.membres["B"]["port"], "Téléphone")
        for tag, blanc in (("A", 2), ("C", 2)):
            r = telephone.post("/api/resultat", {"tag": tag, "ronde": 1, "blanc": blanc, "noir": blanc + 1,
                                                 "res": "1-0"})
            self.assertEqual(r.statut, 409, r.corps)
            self.assertIn("revendiqué par PC-%s, PC-D" % tag, r.json()["erreur"])
        # Nor does the claimant that holds the file take it from its own phones.
        sur_c = Appareil(self.membres["C"]["port"], "Téléphone")
        r = sur_c.post("/api/resultat", {"tag": "C", "ronde": 1, "blanc": 4, "noir": 5, "res": "0-1"})
        self.assertEqual(r.statut, 409, r.corps)
        self.assertIn("Tournoi C revendiqué par PC-C, PC-D", r.json()["erreur"])
        self.assertEqual(resultat_en_base(self.membres["C"]["fichier"], 4), 0)
        self.assertIn("C", [l["tag"] for l in self.etat("A")["litiges"]])
        self.assertEqual(self.compagnons["A"].commande("attribuer", "C", "PC-C")[0], 'ok "PC-C"')
        self.assertTrue(attendre(lambda: telephone.post(
            "/api/resultat", {"tag": "C", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"}).statut == 200))
        self.assertNotEqual(resultat_en_base(self.membres["C"]["fichier"], 2), 0)
        self.assertTrue(attendre(lambda: sur_c.post(
            "/api/resultat", {"tag": "C", "ronde": 1, "blanc": 4, "noir": 5, "res": "0-1"}).statut == 200))
        self.assertEqual(resultat_en_base(self.membres["C"]["fichier"], 4), 1)
        litige = {l["tag"]: l for l in self.etat("B")["litiges"]}["C"]
        self.assertEqual(litige["attribue"], self.id_membre("C"))
        self.assertIn("le tournoi C est celui de PC-C", self.compagnons["B"].journal())
        self.assertEqual(telephone.post("/api/resultat", {"tag": "A", "ronde": 1, "blanc": 2, "noir": 3,
                                                          "res": "1-0"}).statut, 409)
        self.d.fermer()
        self.assertTrue(attendre(lambda: telephone.post(
            "/api/resultat", {"tag": "A", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"}).statut == 200))
        self.assertNotEqual(resultat_en_base(self.membres["A"]["fichier"], 2), 0)

    def test_deconnexion_sur_un_autre_pc(self):
        """The referee logs in on A; the same device (one cookie) logs out on B: it is referee nowhere, and
        its F-F on A is refused. Made at once after the login (before B took A's grant), the same."""
        for attendre_b in (True, False):
            with self.subTest(attendre_b=attendre_b):
                arbitre = Appareil(self.membres["A"]["port"], "Arbitre")
                self.assertEqual(arbitre.post("/api/connexion", {"mot_de_passe": "secret"}).statut, 200)
                appareils = {tag: self.referee(tag, arbitre.cookie) for tag in "ABC"}
                if attendre_b:
                    self.assertTrue(attendre(lambda: self.est_arbitre(appareils["B"], "B")))
                sortie = appareils["B"].post("/api/deconnexion", {})
                self.assertEqual(sortie.json(), {"ok": True})
                time.sleep(3 * float(PERIODE))
                for tag in "ABC":
                    self.assertTrue(attendre(lambda: not self.est_arbitre(appareils[tag], tag)),
                                    (tag, self.compagnons[tag].journal()[-2000:]))
                    self.assertFalse(self.est_arbitre(appareils[tag], tag), tag)
                ff = appareils["A"].post("/api/resultat", {"tag": "A", "ronde": 1, "blanc": 2, "noir": 3,
                                                           "res": "F-F"})
                self.assertNotEqual(ff.statut, 200, ff.corps)
                self.assertEqual(resultat_en_base(self.membres["A"]["fichier"], 2), 0)

    def test_redemarre_sans_la_liste(self):
        """The referee logs in on A (recognised on B), another on B itself; B is killed, A logs the first out.
        B restarts while no member answers it (A and C paused, D answering 503): the first's F-F is refused
        there, and the one that logged in on B before is no referee until B has the list (his logout may
        be in it); once A and C are back, the first is still refused and the second a referee again."""
        arbitre = Appareil(self.membres["A"]["port"], "Arbitre")
        self.assertEqual(arbitre.post("/api/connexion", {"mot_de_passe": "secret"}).statut, 200)
        sur_b = self.referee("B", arbitre.cookie)
        self.assertTrue(attendre(lambda: self.est_arbitre(sur_b, "B")))
        local = Appareil(self.membres["B"]["port"], "Arbitre de B")
        self.assertEqual(local.post("/api/connexion", {"mot_de_passe": "secret"}).statut, 200)
        self.compagnons["B"].tuer()
        self.assertEqual(arbitre.post("/api/deconnexion", {}).statut, 200)
        # The logout is the group's before A and C stop: whichever B meets first hands it on.
        self.assertTrue(attendre(lambda: self.a_jour("A").get("PC-C")))
        self.d.speciales["/groupe/etat"] = lambda methode, corps: (503, {"erreur": "occupé"})
        with self.pause("A"), self.pause("C"):
            self.compagnons["B"] = self.lancer("B")
            self.assertTrue(attendre(lambda: self.repond("B"), pas=0.02))
            ff = sur_b.post("/api/resultat", {"tag": "B", "ronde": 1, "blanc": 2, "noir": 3, "res": "F-F"})
            self.assertNotEqual(ff.statut, 200, ff.corps)
            self.assertFalse(self.est_arbitre(local, "B"))
            time.sleep(3 * float(PERIODE))
            self.assertFalse(self.est_arbitre(sur_b, "B"))
            self.assertFalse(self.est_arbitre(local, "B"))
        self.assertEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)
        self.assertIn("seules les connexions arbitre faites sur ce PC depuis son démarrage valent",
                      self.compagnons["B"].journal())
        self.assertTrue(attendre(lambda: "les connexions arbitre d'avant le démarrage valent de nouveau"
                                 in self.compagnons["B"].journal()))
        self.assertFalse(self.est_arbitre(sur_b, "B"))
        self.assertTrue(self.est_arbitre(local, "B"))

    def test_nouvelle_connexion_pendant_la_suspension(self):
        """The referee logs in on A (recognised on B); B restarts while no member answers it, and the same
        device logs in on B: once B has the list again, its former id (A's login) is no referee there."""
        arbitre = Appareil(self.membres["A"]["port"], "Arbitre")
        self.assertEqual(arbitre.post("/api/connexion", {"mot_de_passe": "secret"}).statut, 200)
        self.assertTrue(attendre(lambda: self.est_arbitre(self.referee("B", arbitre.cookie), "B")))
        # B holds A's login in its list too: no member hands it again after the restart.
        self.assertIn("par PC-A l'est ici", self.compagnons["B"].journal("par PC-A l'est ici"))
        self.compagnons["B"].tuer()
        self.d.speciales["/groupe/etat"] = lambda methode, corps: (503, {"erreur": "occupé"})
        nouveau = self.referee("B", arbitre.cookie)
        with self.pause("A"), self.pause("C"):
            self.compagnons["B"] = self.lancer("B")
            self.assertTrue(attendre(lambda: self.repond("B"), pas=0.02))
            self.assertEqual(nouveau.post("/api/connexion", {"mot_de_passe": "secret"}).statut, 200)
            self.assertNotEqual(nouveau.cookie, arbitre.cookie)
        self.compagnons["B"].journal("les connexions arbitre d'avant le démarrage valent de nouveau")
        time.sleep(3 * float(PERIODE))
        self.assertTrue(self.est_arbitre(arbitre, "A"))
        self.assertTrue(self.est_arbitre(nouveau, "B"))
        self.assertFalse(self.est_arbitre(self.referee("B", arbitre.cookie), "B"),
                         self.compagnons["B"].journal()[-2000:])

    def test_annonce_au_corps_douteux(self):
        """D's signed departure whose body starts with a byte-order mark, or names a key twice (an
        arrival turned departure), is refused by A as a device's would be: D stays a member there."""
        id_a = self.id_membre("A")
        depart = json.dumps({"type": "depart", "membre": {"id": self.d.id}}).encode()
        for nom, corps in (("marque d'ordre", b"\xef\xbb\xbf" + depart),
                           ("clé en double", b'{"type": "arrivee", ' + depart[1:]),
                           ("témoin", depart)):
            with self.subTest(nom):
                r = self.d.envoyer(self.membres["A"]["port"], "POST", "/groupe/annonce", corps,
                                   self.d.entetes(id_a, "POST", "/groupe/annonce", corps))
                present = "PC-D" in [m["nom"] for m in self.etat("A")["membres"]]
                self.assertEqual((r.statut, present), (200, False) if nom == "témoin" else (409, True), r.corps)


class ListeChangements(OutilsChangements, SocleAvecMembreScripte):
    """D, admitted without the referee password, hands round entries of its own that no one can check,
    and claims of what every PC holds. Each case checks every PC's tab, state file and the owner's
    tournament file; `ListeChangementsTemoin` runs it again without D's entry."""

    AVEC_ACTE = True

    def donner(self, actes, tags="AB", vus=None):
        """D's next poll replies carry `actes` (and claim `vus`), in this run only; the companions of
        `tags` polled it twice."""
        if self.AVEC_ACTE:
            self.d.actes, self.d.vus_actes = actes, vus
        self.sondages(self.d, 2, tags)

    def etats(self):
        return {tag: self.texte_etat(tag) for tag in "ABC"}

    def test_ordre_au_bout(self):
        """D's entry at the last order: no PC's order moves, and the arbiter's decision still becomes an
        entry that reaches B and lets the phones' results for C into C's file."""
        self.d.tournois = [dict(self.tournois("A")["C"], membre="PC-D")]
        self.donner([self.d.acte(1, 10**12, "tournoi", tag="C", membre=self.d.id)])
        for tag, texte in self.etats().items():
            self.assertNotIn("1000000000000", texte, tag)
        self.assertEqual(self.compagnons["A"].commande("attribuer", "C", "PC-C")[0], 'ok "PC-C"')
        self.assertTrue(attendre(lambda: {l["tag"]: l for l in self.etat("B")["litiges"]}["C"]["attribue"]
                                 == self.id_membre("C")))
        telephone = Appareil(self.membres["B"]["port"], "Téléphone")
        self.assertTrue(attendre(lambda: telephone.post(
            "/api/resultat", {"tag": "C", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"}).statut == 200))
        self.assertNotEqual(resultat_en_base(self.membres["C"]["fichier"], 2), 0)
        for tag in "ABC":
            self.assertEqual(self.etat(tag)["actes_impossibles"], "", tag)

    def test_sortie_inventee(self):
        """B is off while the referee logs in on A; D hands round a logout of its own copying the login's
        digests: B, restarted, takes the login and recognises the device."""
        self.compagnons["B"].tuer()
        arbitre = Appareil(self.membres["A"]["port"], "Arbitre")
        self.assertEqual(arbitre.post("/api/connexion", {"mot_de_passe": "secret"}).statut, 200)
        r, _ = self.d.signe(self.membres["A"]["port"], self.id_membre("A"), "GET", "/groupe/etat")
        entree = [a for a in r.json()["actes"] if a["genre"] == "arbitre" and a["connecte"]][-1]
        sortie = self.d.acte(1, entree["ordre"] + 1, "arbitre", connecte=False, cle="",
                             empreintes=entree["empreintes"], appareil=entree["appareil"], fin=entree["fin"])
        self.donner([sortie], "A")
        self.compagnons["B"] = self.lancer("B")
        sur_b = self.referee("B", arbitre.cookie)
        self.assertTrue(attendre(lambda: self.est_arbitre(sur_b, "B")), self.compagnons["B"].journal()[-2000:])
        self.sondages(self.d, 1, "B")
        self.assertTrue(self.est_arbitre(sur_b, "B"))
        for tag, texte in self.etats().items():
            self.assertNotIn(sortie["preuve"], texte, tag)

    def test_pas_a_jour_par_les_dires(self):
        """D claims to hold 999 entries of every PC and hands its own entry numbered 1000: every PC shows
        A, B and C up to date."""
        ids = [self.id_membre(tag) for tag in "ABC"]
        self.donner([self.d.acte(1000, 1, "tournoi", tag="D", membre=self.d.id)],
                    vus=dict({i: 999 for i in ids}, **{self.d.id: 5}))
        time.sleep(2 * float(PERIODE))
        for tag in "ABC":
            a_jour = self.a_jour(tag)
            self.assertEqual([a_jour[n] for n in ("PC-A", "PC-B", "PC-C")], [True] * 3, (tag, a_jour))
        for tag, texte in self.etats().items():
            self.assertNotIn(":1000", texte, tag)

    def test_liste_enorme(self):
        """D hands three code entries of 65 sealed codes of 4,096 digits: none is kept, and once D is
        removed no state file names it."""
        codes = {os.urandom(6).hex(): os.urandom(2048).hex() for _ in range(65)}
        self.donner([self.d.acte(n, n, "code", nom="Open", codes=codes) for n in (1, 2, 3)])
        for tag, texte in self.etats().items():
            self.assertLess(len(texte), 100000, tag)
        self.assertEqual(self.compagnons["A"].commande("retirer", "PC-D", "code sans D")[0], 'ok []')
        for tag in "ABC":
            self.assertTrue(attendre(lambda: self.d.id not in self.texte_etat(tag)), tag)


class ListeChangementsTemoin(ListeChangements):
    AVEC_ACTE = False



class TournoiTranche(OutilsChangements, SocleGroupe):
    """A and B formed, B's event listing A's tournament too (its own stale copy of A's file): the arbiter gives
    it to one of the two; the other serves it from the owner's file, reads and writes, across its restart."""

    def setUp(self):
        super().setUp()
        self.demarrer("AB")
        b = self.membres["B"]
        self.compagnons["B"].arreter()
        dossier = os.path.dirname(b["evenement"])
        self.membres["B"]["copie_de_a"] = os.path.join(dossier, "A.dade")
        shutil.copyfile(self.membres["A"]["fichier"], self.membres["B"]["copie_de_a"])
        with open(b["evenement"], "w", encoding="utf-8") as f:
            f.write("[event]\nname = Open de test\ntournois = [\n    - B;B.dade;;_;1\n    - A;A.dade;;_;2\n]\n"
                    "\n[groupe]\nmot_de_passe = secret\n")
        self.compagnons["B"] = self.lancer("B")
        self.assertTrue(attendre(lambda: self.repond("B"), pas=0.02))
        self.former("AB")

    def repond(self, tag):
        try:
            return Appareil(self.membres[tag]["port"]).get("/api/config").statut == 200
        except OSError:
            return False

    def tranche(self, gagnant):
        perdant = "B" if gagnant == "A" else "A"
        fichiers = {"A": self.membres["A"]["fichier"], "B": self.membres["B"]["copie_de_a"]}
        self.assertTrue(attendre(lambda: "A" in [l["tag"] for l in self.etat(perdant)["litiges"]]))
        self.assertEqual(self.compagnons["A"].commande("attribuer", "A", "PC-" + gagnant)[0], 'ok "PC-%s"' % gagnant)
        for blanc, redemarrer in ((2, False), (4, True)):
            if redemarrer:
                self.compagnons[perdant].tuer()
                self.compagnons[perdant] = self.lancer(perdant)
            sur = Appareil(self.membres[perdant]["port"], "Téléphone")
            corps = {"tag": "A", "ronde": 1, "blanc": blanc, "noir": blanc + 1, "res": "1-0"}
            self.assertTrue(attendre(lambda: sur.post("/api/resultat", corps).statut == 200), (blanc, redemarrer))
            self.assertEqual(resultat_en_base(fichiers[gagnant], blanc), 3, blanc)
            self.assertEqual(resultat_en_base(fichiers[perdant], blanc), 0, blanc)
            # The round read there is the owner's, the result in it (the stamp is the moment of each read).
            def ronde(tag):
                lue = Appareil(self.membres[tag]["port"]).get("/api/ronde/A?ronde=1").json()
                lue["params"].pop("stamp", None)
                return lue
            self.assertEqual(ronde(perdant), ronde(gagnant))

    def test_tournoi_donne_au_premier(self):
        self.tranche("A")

    def test_tournoi_donne_au_second(self):
        self.tranche("B")
