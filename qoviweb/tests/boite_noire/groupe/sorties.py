"""A referee logout answered "ok" holds on every PC: whatever the PCs' clocks, when two PCs restart together
or a member behind answers a restarted PC first, for a login made on the restarted PC itself, when the
PC the logout was made on is removed, when phones post logouts by the hundred after it, and when a member
claims to hold what it does not. A group whose every PC restarted settles again, its phones' reads and
results relayed as before. One table of cases, each beside its control; each logout case ends with the
logged-out device's F-F refused on every PC still up and written nowhere."""

import json
import os
import re
import time

from .groupe import PERIODE, SocleAvecMembreScripte, SocleGroupe, attendre
from .changements import OutilsChangements
from .membre_signe import mac, texte_signe
from ..outils import Appareil, resultat_en_base

FF = {"ronde": 1, "blanc": 2, "noir": 3, "res": "F-F"}


class OutilsSorties(OutilsChangements):
    def vus(self, tag):
        """{author id: highest number} of the group's changes companion `tag`'s state file holds."""
        vus = self.etat_groupe(tag).get("actes", {}).get("vus", "")
        return {v.split(":")[0]: int(v.split(":")[1]) for v in vus.split(",") if ":" in v}

    def pris(self, lecteur, auteur):
        """Whether `lecteur` holds every entry `auteur` made."""
        ida = self.id_membre(auteur)
        return self.vus(lecteur).get(ida, 0) >= self.vus(auteur).get(ida, 0) > 0

    def fausser_vus(self, tag, numero):
        """Companion `tag`'s state file (the companion stopped) says it made `numero` entries of its own."""
        chemin = os.path.join(os.path.dirname(self.membres[tag]["evenement"]), "web_event.xni")
        with open(chemin, encoding="utf-8") as f:
            texte = f.read()
        vus = "vus = %s:%d" % (self.id_membre(tag), numero)
        if "[actes]" in texte:
            debut = texte.index("[actes]")
            texte = texte[:debut] + re.sub(r"(?m)^vus\s*=.*$", vus, texte[debut:], count=1)
        else:
            texte += "\n[actes]\n%s\n" % vus
        with open(chemin, "w", encoding="utf-8") as f:
            f.write(texte)

    def connecter(self, tag, nom="Arbitre"):
        appareil = Appareil(self.membres[tag]["port"], nom)
        self.assertEqual(appareil.post("/api/connexion", {"mot_de_passe": "secret"}).statut, 200)
        return appareil

    def refuse_partout(self, cookie, tags, proprietaire=None):
        """The device of `cookie` is referee on none of `tags`, its F-F on each PC's board (and relayed to
        `proprietaire`'s) refused, and nothing written."""
        for tag in tags:
            appareil = self.referee(tag, cookie)
            self.assertFalse(self.est_arbitre(appareil, tag), (tag, self.compagnons[tag].journal()[-3000:]))
            for cible in [tag] + ([proprietaire] if proprietaire and proprietaire != tag else []):
                ff = appareil.post("/api/resultat", dict(FF, tag=cible))
                self.assertNotEqual(ff.statut, 200, (tag, cible, ff.corps))
        for tag in set(tags) | ({proprietaire} if proprietaire else set()):
            self.assertEqual(resultat_en_base(self.membres[tag]["fichier"], 2), 0, tag)


class SortieEtHorloges(OutilsSorties, SocleGroupe):
    """A's clock `avance` seconds ahead; B polls every 5 s, so that its logout comes before it took A's
    login entry, and A is one entry ahead of B (another referee logged in on A a moment before)."""

    avance = 0
    periodes = {"B": "5"}

    def setUp(self):
        super().setUp()
        self.demarrer("ABC")
        self.assertEqual(self.compagnons["A"].commande("horloge", str(self.avance))[0], "ok")
        self.former("ABC")

    def test_sortie_avant_que_b_prenne_la_connexion(self):
        autre = self.connecter("A", "Autre arbitre")
        arbitre = self.connecter("A")
        self.assertEqual(self.referee("B", arbitre.cookie).post("/api/deconnexion", {}).json(), {"ok": True})
        self.assertTrue(attendre(lambda: self.pris("B", "A") and self.pris("C", "A") and self.pris("C", "B")),
                        (self.vus("A"), self.vus("B"), self.vus("C")))
        self.refuse_partout(arbitre.cookie, "ABC")
        # The list carries logins all the same: the other referee's reaches B.
        self.assertTrue(self.est_arbitre(self.referee("B", autre.cookie), "B"), self.compagnons["B"].journal()[-2000:])


class SortieEtHorloges2(SortieEtHorloges):
    avance = 2


class SortieEtHorloges5(SortieEtHorloges):
    avance = 5


class SortieEtHorloges40(SortieEtHorloges):
    avance = 40


class SortiesTenues(OutilsSorties, SocleAvecMembreScripte):
    """A, B, C and the scripted D (without the referee password: it holds none of the group's changes)."""

    def sortie_pendant_la_panne_de(self, eteints, connexion="A", sortie="A"):
        """The referee logs in on `connexion` (recognised on every PC); the PCs `eteints` are killed; he
        logs out on `sortie`, and every PC up takes it. The device's cookie."""
        arbitre = self.connecter(connexion)
        for tag in "ABC":
            self.assertTrue(attendre(lambda: self.est_arbitre(self.referee(tag, arbitre.cookie), tag)), tag)
        for tag in eteints:
            self.compagnons[tag].tuer()
        self.assertEqual(self.referee(sortie, arbitre.cookie).post("/api/deconnexion", {}).json(), {"ok": True})
        for tag in set("ABC") - set(eteints) - {sortie}:
            self.assertTrue(attendre(lambda: self.pris(tag, sortie)), tag)
        return arbitre.cookie

    def redemarrer_pendant(self, pauses, tags):
        """Companions `tags` restarted while those of `pauses` are stopped (SIGSTOP); once each answers, the
        block runs."""
        test = self

        class Redemarrage:
            def __enter__(self):
                self.pauses = [test.pause(t) for t in pauses]
                for p in self.pauses:
                    p.__enter__()
                for tag in tags:
                    test.compagnons[tag] = test.lancer(tag)
                for tag in tags:
                    test.assertTrue(attendre(lambda: test.repond(tag), pas=0.02), tag)

            def __exit__(self, *_):
                for p in self.pauses:
                    p.__exit__()

        return Redemarrage()

    def membre_en_retard(self, temoin, pretend=False):
        """B restarted while A and C (holding the logout) are stopped and D answers its polls: with 200 and
        no entries, as a member behind would, or (control) 503; `pretend`: claiming in `vus_actes` every
        number there could be."""
        cookie = self.sortie_pendant_la_panne_de("B")
        if temoin:
            self.d.speciales["/groupe/etat"] = lambda methode, corps: (503, {"erreur": "occupé"})
        if pretend:
            self.d.vus_actes = {self.id_membre(t): 10 ** 6 for t in "ABC"}
        with self.redemarrer_pendant("AC", "B"):
            self.sondages(self.d, 3, "B")
            self.refuse_partout(cookie, "B")
        self.assertNotIn("liste des changements reçue de PC-D", self.compagnons["B"].journal())
        self.assertTrue(attendre(lambda: "liste des changements reçue de" in self.compagnons["B"].journal()))
        self.refuse_partout(cookie, "ABC")

    def test_membre_en_retard(self):
        self.membre_en_retard(False)

    def test_membre_en_retard_temoin(self):
        self.membre_en_retard(True)

    def test_membre_qui_pretend_tout_tenir(self):
        self.membre_en_retard(False, pretend=True)

    def noyade(self, eteint, flot):
        """The referee logs in on A (recognised everywhere); C is stopped (SIGSTOP) or, `eteint`, killed; he
        logs out on A; a phone without cookie posts `flot` logouts on A; C resumes or restarts. The phone's
        logouts make no entry of the group's list: A's holds the login and the logout, nothing more."""
        arbitre = self.connecter("A")
        for tag in "BC":
            self.assertTrue(attendre(lambda: self.est_arbitre(self.referee(tag, arbitre.cookie), tag)), tag)
        avant = self.vus("A").get(self.id_membre("A"), 0)
        pause = self.pause("C")
        if eteint:
            self.compagnons["C"].tuer()
        else:
            pause.__enter__()
        self.assertEqual(self.referee("A", arbitre.cookie).post("/api/deconnexion", {}).json(), {"ok": True})
        for _ in range(flot):
            self.assertEqual(Appareil(self.membres["A"]["port"]).post("/api/deconnexion", {}).statut, 200)
        self.assertEqual(self.vus("A").get(self.id_membre("A"), 0), avant + 1)
        if eteint:
            self.compagnons["C"] = self.lancer("C")
            self.assertTrue(attendre(lambda: self.repond("C"), pas=0.02))
        else:
            pause.__exit__()
        self.assertTrue(attendre(lambda: self.pris("C", "A")), (self.vus("A"), self.vus("C")))
        self.refuse_partout(arbitre.cookie, "ABC", proprietaire="A")

    def test_sortie_noyee_pendant_une_pause(self):
        self.noyade(False, 230)

    def test_sortie_noyee_pendant_une_pause_temoin(self):
        self.noyade(False, 0)

    def test_sortie_noyee_pc_eteint(self):
        self.noyade(True, 230)

    def test_sortie_noyee_pc_eteint_temoin(self):
        self.noyade(True, 0)

    def redemarrage_general(self, tags):
        """A referee logged in on A before companions `tags` are killed together (a power cut) and started
        again; another logs in on A afterwards. Within a few polls both are referees on every PC, each tab
        no longer waiting, and no log said a login held where it did not."""
        avant = self.connecter("A", "Arbitre d'avant")
        for tag in "ABC":
            self.assertTrue(attendre(lambda: self.est_arbitre(self.referee(tag, avant.cookie), tag)), tag)
        for tag in tags:
            self.compagnons[tag].tuer()
        for tag in tags:
            self.compagnons[tag] = self.lancer(tag)
        for tag in tags:
            self.assertTrue(attendre(lambda: self.repond(tag), pas=0.02), tag)
        apres = self.connecter("A", "Arbitre d'après")
        for tag in "ABC":
            for cookie in (avant.cookie, apres.cookie):
                self.assertTrue(attendre(lambda: self.est_arbitre(self.referee(tag, cookie), tag)),
                                (tag, self.etat(tag).get("attente"), self.compagnons[tag].journal()[-3000:]))
            self.assertTrue(attendre(lambda: self.etat(tag).get("attente") == ""), tag)
        for tag in tags:
            journal = self.compagnons[tag].journal()
            self.assertIn("liste des changements reçue de", journal)
            # While it waited, a login taken from the list was not said to hold there.
            accepte = journal.find("l'est ici jusqu'à la fin du jour")
            self.assertTrue(accepte < 0 or accepte > journal.index("liste des changements reçue de"), journal)

    def test_tous_redemarres(self):
        self.redemarrage_general("ABC")

    def test_tous_redemarres_temoin(self):
        self.redemarrage_general("BC")

    def relais_apres_redemarrage(self, avance):
        """Every PC killed together (a power cut) and started again; right after, A's clock is `avance`
        seconds off the others' and A polls only every minute, so that A stamps its relays that far from the
        owners' clocks (a stamp earlier than the owner's start is also what a request signed just before
        that start and taken after it carries). A phone on A reads B's and C's rounds, answered by each
        owner as soon as it answers at all, and enters a result on B's board: never refused as from a
        stranger."""
        for tag in "ABC":
            self.compagnons[tag].tuer()
        self.periodes = {"A": "60"}
        for tag in "ABC":
            self.compagnons[tag] = self.lancer(tag)
        for tag in "ABC":
            self.assertTrue(attendre(lambda: self.repond(tag), pas=0.02), tag)
        self.assertEqual(self.compagnons["A"].commande("horloge", str(avance))[0], "ok")
        telephone = Appareil(self.membres["A"]["port"], "Téléphone")
        for tag in "BC":
            lues = []
            # 503: the owner not reached yet, the phone's page asks again.
            self.assertTrue(attendre(lambda: lues.append(telephone.get("/api/ronde/%s?ronde=1" % tag)) or
                                     lues[-1].statut != 503))
            self.assertEqual(lues[-1].statut, 200, (tag, lues[-1].corps, self.compagnons[tag].journal()[-2000:]))
        r = telephone.post("/api/resultat", {"tag": "B", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"})
        self.assertEqual(r.statut, 200, (r.corps, self.compagnons["B"].journal()[-2000:]))
        self.assertEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 3)

    def test_relais_apres_redemarrage_general(self):
        self.relais_apres_redemarrage(-60)

    def test_relais_apres_redemarrage_general_temoin(self):
        self.relais_apres_redemarrage(60)

    def vus_du_fichier(self, numero):
        """B's state file says it made `numero` entries of its own (none held; None: the file as written);
        B restarts; a referee logging in on A is one on B too within a few polls."""
        self.compagnons["B"].arreter()
        if numero is not None:
            self.fausser_vus("B", numero)
        self.compagnons["B"] = self.lancer("B")
        self.assertTrue(attendre(lambda: self.repond("B"), pas=0.02))
        self.assertTrue(attendre(lambda: self.etat("B").get("attente") == ""), self.etat("B").get("attente"))
        arbitre = self.connecter("A")
        self.assertTrue(attendre(lambda: self.est_arbitre(self.referee("B", arbitre.cookie), "B")),
                        self.compagnons["B"].journal()[-3000:])
        # Its own entries go on from the numbers it gave: none a member already holds is used again.
        entree = self.connecter("B", "Arbitre de B")
        self.assertTrue(attendre(lambda: self.est_arbitre(self.referee("A", entree.cookie), "A")))

    def test_vus_du_fichier_au_dela_de_ses_changements(self):
        self.vus_du_fichier(3)

    def test_vus_du_fichier_hors_bornes(self):
        self.vus_du_fichier(10 ** 12)

    def test_vus_du_fichier_temoin(self):
        self.vus_du_fichier(None)

    def deux_redemarres(self, temoin):
        """B and C killed together (one power strip); the referee logs out on A; B and C restart while A is
        stopped (or, control, while it answers) and D answers as a member behind: neither hands the other
        the list."""
        cookie = self.sortie_pendant_la_panne_de("BC")
        with self.redemarrer_pendant("" if temoin else "A", "BC"):
            # Each has polled the other and D a few rounds.
            self.sondages(self.d, 3, "BC")
            self.refuse_partout(cookie, "BC")
            for tag in "BC":
                self.assertEqual("liste des changements reçue de" in self.compagnons[tag].journal(), temoin,
                                 (tag, self.compagnons[tag].journal()[-2000:]))
        self.refuse_partout(cookie, "ABC")

    def test_deux_redemarres(self):
        self.deux_redemarres(False)

    def test_deux_redemarres_temoin(self):
        self.deux_redemarres(True)

    def test_connexion_faite_sur_le_pc_redemarre(self):
        """The referee logs in on B itself; B is killed and he logs out on A; B restarts while A and C are
        stopped: from its first answer on, B refuses his F-F, on its own board and relayed to A's. Control:
        a referee logging in on B after the restart is one there at once."""
        cookie = self.sortie_pendant_la_panne_de("B", connexion="B", sortie="A")
        with self.redemarrer_pendant("AC", "B"):
            self.refuse_partout(cookie, "B", proprietaire="A")
            temoin = self.connecter("B", "Arbitre de B")
            self.assertTrue(self.est_arbitre(temoin, "B"))
            self.sondages(self.d, 2, "B")
            self.refuse_partout(cookie, "B")
        self.assertTrue(attendre(lambda: "liste des changements reçue de" in self.compagnons["B"].journal()))
        self.refuse_partout(cookie, "ABC", proprietaire="A")
        self.assertTrue(self.est_arbitre(temoin, "B"))

    def retire(self, temoin):
        """The referee logs in on A (recognised everywhere); B is stopped; he logs out on C; the arbiter
        removes C on A (control: he does not) and C is switched off; B, killed while stopped, restarts and
        takes the list from A."""
        arbitre = self.connecter("A")
        for tag in "BC":
            self.assertTrue(attendre(lambda: self.est_arbitre(self.referee(tag, arbitre.cookie), tag)), tag)
        with self.pause("B"):
            self.assertEqual(self.referee("C", arbitre.cookie).post("/api/deconnexion", {}).json(), {"ok": True})
            self.assertTrue(attendre(lambda: self.pris("A", "C")))
            if not temoin:
                retrait = self.compagnons["A"].commande("retirer", "PC-C", "code sans C")[0]
                self.assertTrue(retrait.startswith("ok") and "PC-C" not in retrait, retrait)
            self.compagnons["C"].arreter()
            self.compagnons["B"].tuer()
        self.compagnons["B"] = self.lancer("B")
        self.assertTrue(attendre(lambda: "liste des changements reçue de PC-A" in self.compagnons["B"].journal()),
                        self.compagnons["B"].journal()[-3000:])
        self.assertEqual("PC-C retiré du groupe par PC-A" in self.compagnons["B"].journal(), not temoin)
        self.refuse_partout(arbitre.cookie, "AB")

    def test_sortie_d_un_membre_retire(self):
        self.retire(False)

    def test_sortie_d_un_membre_retire_temoin(self):
        self.retire(True)

    def relais_de_d(self, cookie):
        """D, holding the referee password but not the logout (it takes no entry), relays the F-F of the
        device of `cookie` to A, the owner, with a proof of the password and the device's digest."""
        self.d.prendre_mot_de_passe("secret")
        id_a, port_a = self.id_membre("A"), self.membres["A"]["port"]
        defi, _ = self.d.signe(port_a, id_a, "POST", "/groupe/defi", {"defi": os.urandom(16).hex()})
        self.assertEqual(defi.statut, 200, defi.corps)
        corps = json.dumps(dict(FF, tag="A")).encode()
        e = self.d.entetes(id_a, "POST", "/api/resultat", corps, Relais="1", Arbitre="1", Client="p-relais",
                           Defi=defi.json()["defi"])
        e["X-Qoviweb-Preuve"] = mac(self.d.cle_arbitre, "demande arbitre\n" + texte_signe("POST", "/api/resultat",
                                                                                           corps, e))
        e["X-Qoviweb-Appareil-Arbitre"] = mac(self.d.cle_arbitre, "appareil arbitre\n" + cookie)
        return self.d.envoyer(port_a, "POST", "/api/resultat", corps, e)

    def test_le_proprietaire_refuse_un_appareil_sorti(self):
        """The referee logs in on B and out on B: A, the owner of tournament A, refuses his F-F relayed by a
        member that has not taken the logout, and writes nothing."""
        arbitre = self.connecter("B")
        self.assertTrue(attendre(lambda: self.est_arbitre(self.referee("A", arbitre.cookie), "A")))
        self.assertEqual(arbitre.post("/api/deconnexion", {}).json(), {"ok": True})
        self.assertTrue(attendre(lambda: self.pris("A", "B")))
        r = self.relais_de_d(arbitre.cookie)
        self.assertNotEqual(r.statut, 200, r.corps)
        self.assertEqual(resultat_en_base(self.membres["A"]["fichier"], 2), 0)

    def test_le_proprietaire_refuse_un_appareil_sorti_temoin(self):
        """The same for a referee still logged in on B: the relayed F-F is written."""
        arbitre = self.connecter("B")
        self.assertTrue(attendre(lambda: self.est_arbitre(self.referee("A", arbitre.cookie), "A")))
        r = self.relais_de_d(arbitre.cookie)
        self.assertEqual(r.statut, 200, r.corps)
        self.assertNotEqual(resultat_en_base(self.membres["A"]["fichier"], 2), 0)

    def connexion_de_d(self, numero, cookie, avance, ordre):
        """D's entry (D given the referee password) of a login of the device of `cookie` on D, with D's
        clock `avance` seconds ahead and order `ordre`: how a login made elsewhere before a logout, whose
        token never reached B, reaches B after the logout."""
        k = os.urandom(32).hex()
        pad = mac(self.d.cle_arbitre, "acte cle\n%s\n%d" % (self.d.id, numero))
        masquee = "".join("0123456789abcdef"[int(c, 16) ^ int(p, 16)] for c, p in zip(k, pad))
        return self.d.acte(numero, ordre, "arbitre", heure=float(round(time.time() + avance, 3)), connecte=True,
                           cle=masquee, empreintes=[mac(k.encode(), cookie)],
                           appareil=mac(self.d.cle_arbitre, "appareil arbitre\n" + cookie),
                           fin=float(round(time.time() + 3600, 3)))

    def test_connexion_recue_apres_la_sortie(self):
        """The referee logs out on B; then the entry of his login made on another PC (D) reaches B, that
        PC's clock 0, 2, 5 or 40 s ahead and its order one past the logout's: it is no referee on B, its F-F
        refused. Control: the same entry for a device that never logged out makes it a referee on B."""
        self.d.prendre_mot_de_passe("secret")
        actes = []
        for avance in (0, 2, 5, 40):
            with self.subTest(avance=avance):
                sorti, temoin = Appareil(self.membres["B"]["port"], "Arbitre"), Appareil(self.membres["B"]["port"])
                sorti.get("/api/config")
                temoin.get("/api/config")
                # A referee on B: a phone that is none makes no logout entry.
                self.assertEqual(sorti.post("/api/connexion", {"mot_de_passe": "secret"}).statut, 200)
                self.assertEqual(sorti.post("/api/deconnexion", {}).json(), {"ok": True})
                ordre = int(self.etat_groupe("B")["actes"]["ordre"]) + 1
                actes += [self.connexion_de_d(len(actes) + 1, sorti.cookie, avance, ordre),
                          self.connexion_de_d(len(actes) + 2, temoin.cookie, avance, ordre + 1)]
                self.d.actes, self.d.vus_actes = list(actes), {self.d.id: len(actes)}
                self.assertTrue(attendre(lambda: self.vus("B").get(self.d.id) == len(actes)),
                                self.compagnons["B"].journal()[-2000:])
                self.assertTrue(self.est_arbitre(temoin, "B"))
                self.refuse_partout(sorti.cookie, "B")

