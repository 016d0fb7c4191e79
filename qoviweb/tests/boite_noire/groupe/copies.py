"""A PC is one member whatever copies of its folder exist: an event folder copied elsewhere and served there
is no member under the original's name and takes no result until its arbiter chose; a copy the folder check
cannot tell (same machine and path, no `lieu`, `lieu` rewritten) started beside the original finds it at the
address its state file records and serves as a copy; one started while the original was off is seen twice
once the original is back, and neither takes a write until the arbiter makes the copy leave; a PC restarted on an older copy of its state file numbers its
group entries past those the group holds of it, and a member without the referee password that hands a
restarted PC true entries while it withholds a later logout does not lift that PC's hold. Each case beside
its control."""

import hashlib
import hmac
import os
import re
import shutil
import sqlite3
import subprocess
import threading
import time
import unittest

from .groupe import PERIODE, Compagnon, SocleAvecMembreScripte, SocleGroupe, attendre
from .sorties import OutilsSorties, SortiesTenues
from ..outils import DELAI, PILOTE, Appareil, port_libre, resultat_en_base


def resultat(port, blanc, res, tag="B"):
    return Appareil(port, "Téléphone").post(
        "/api/resultat", {"tag": tag, "ronde": 1, "blanc": blanc, "noir": blanc + 1, "res": res})


def espace_de_montage_possible():
    try:
        return subprocess.run(["unshare", "-m", "true"], capture_output=True).returncode == 0
    except OSError:
        return False


class CompagnonAuCheminDe(Compagnon):
    """A companion in a mount namespace of its own, where the folder `copie` is seen at `chemin`: a PC
    cloned from another's disk (same machine id) holding a copy of its folder at the same path."""

    def __init__(self, copie, chemin, *arguments):
        self.programme = os.path.join(os.path.dirname(copie), "meme_chemin.sh")
        with open(self.programme, "w") as f:
            f.write("#!/bin/sh\nexec unshare -m sh -c 'mount --bind \"$1\" \"$2\" && shift 2 && exec \"$@\"' "
                    "sh '%s' '%s' '%s' \"$@\"\n" % (copie, chemin, PILOTE))
        os.chmod(self.programme, 0o755)
        super().__init__(*arguments)


class Telephones:
    """Phones posting results (`corps`, one body each) on `port` from the instant it accepts: a refused
    connection is tried again at once until `arreter()`, then each phone has its answer (None when it
    never got one)."""

    def __init__(self, port, corps):
        self.corps, self.reponses = list(corps), [None] * len(corps)
        self.arret = threading.Event()
        self.fils = [threading.Thread(target=self._poster, args=(port, i), daemon=True) for i in range(len(corps))]
        for fil in self.fils:
            fil.start()

    def _poster(self, port, i):
        while True:
            fini = self.arret.is_set()
            try:
                self.reponses[i] = Appareil(port, "Téléphone").post("/api/resultat", self.corps[i])
                return
            except OSError:
                if fini:
                    return
                time.sleep(0.002)

    def arreter(self):
        self.arret.set()
        for fil in self.fils:
            fil.join(DELAI)
        return self.reponses


def corps_resultat(blanc, res="1-0", tag="B"):
    return {"tag": tag, "ronde": 1, "blanc": blanc, "noir": blanc + 1, "res": res}


class OutilsCopies:
    def lancer_sous_les_telephones(self, tag, corps=(corps_resultat(2), corps_resultat(4))):
        """Member `tag` started (on its port, a free one for a new member) under phones posting `corps`
        there from before it accepts."""
        self.membres[tag].setdefault("port", port_libre())
        telephones = Telephones(self.membres[tag]["port"], corps)
        self.compagnons[tag] = self.lancer(tag)
        self.assertTrue(attendre(lambda: self.repond(tag), pas=0.02))
        return telephones

    def attendre_copie_dite(self):
        """Waits until B2 says it is a copy of PC-B's folder; until it knows, it takes no result either."""
        b2, statuts = self.compagnons["B2"], set()

        def copie_dite():
            statuts.add(resultat(self.membres["B2"]["port"], 4, "0-1").statut)
            return ("copie de celui de « PC-B » (groupe « Open »), qui répond à %s" % self.adresse("B")
                    in b2.journal())

        self.assertTrue(attendre(copie_dite), b2.journal()[-3000:])
        self.assertNotIn(200, statuts)

    def copier(self, source, copie, retoucher=None, telephones=None):
        """Folder `source` copied as `copie` and served there; `retoucher(state file)` runs in between.
        With `telephones` (result bodies), started under phones posting them from its first instant: their
        `Telephones`."""
        dossier = os.path.join(self.dossier, copie)
        shutil.copytree(os.path.dirname(self.membres[source]["evenement"]), os.path.join(dossier, "ev"))
        os.makedirs(os.path.join(dossier, "appdata"))
        m = self.membres[source]
        self.membres[copie] = {
            "evenement": os.path.join(dossier, "ev", os.path.basename(m["evenement"])),
            "fichier": os.path.join(dossier, "ev", os.path.basename(m["fichier"])),
            "appdata": os.path.join(dossier, "appdata")}
        if retoucher:
            retoucher(os.path.join(dossier, "ev", "web_event.xni"))
        if telephones:
            return self.lancer_sous_les_telephones(copie, telephones)
        self.lancer_sur_un_port_libre(copie, self.lancer)
        self.assertTrue(attendre(lambda: self.repond(copie), pas=0.02))


class SocleCopie(OutilsCopies, OutilsSorties, SocleGroupe):
    """A, B, C formed; copies of B's event folder made and served beside it."""

    def setUp(self):
        super().setUp()
        self.demarrer("ABC")
        self.former("ABC")


class DossierCopie(SocleCopie):
    """B's event folder copied to B2 (state file and all) and, but in the control, served."""

    def test_resultat_sur_la_copie_refuse(self):
        """A phone posting on the copy's own companion is refused, naming the copy, and every page carries
        the copy's banner, until its arbiter serves the copy as an event of its own."""
        self.copier("B", "B2")
        port = self.membres["B2"]["port"]
        self.assertIn("copie du dossier d'événement de « PC-B »", Appareil(port).get("/api/config").json()["copie"])
        for envoi in (lambda: resultat(port, 2, "1-0"),
                      lambda: Appareil(port, "Téléphone").post("/api/pointage", {"tag": "B", "ref": 2, "pointe": True})):
            r = envoi()
            self.assertEqual(r.statut, 409, r.corps)
            self.assertIn("copie du dossier d'événement de « PC-B »", r.json()["erreur"])
        self.assertEqual(resultat_en_base(self.membres["B2"]["fichier"], 2), 0)
        self.assertEqual(self.compagnons["B2"].commande("servir_copie")[0], "ok")
        self.assertNotIn("copie", Appareil(port).get("/api/config").json())
        self.assertEqual(resultat(port, 2, "1-0").statut, 200)
        self.assertNotEqual(resultat_en_base(self.membres["B2"]["fichier"], 2), 0)
        self.assertFalse(os.path.exists(os.path.join(os.path.dirname(self.membres["B2"]["evenement"]), "web_event.xni")))

    def copie_servie(self, temoin):
        if not temoin:
            self.copier("B", "B2")
            self.assertTrue(attendre(lambda: "rejoignez-le comme nouveau PC" in self.compagnons["B2"].journal()))
            self.assertIn("Groupe : Ce dossier d'événement est une copie", self.compagnons["B2"].journal())
            self.assertEqual(self.etat("B2")["id"], "")
            self.assertNotEqual(self.etat("B2")["copie"], "")
        # A referee logout on B, with C paused meanwhile, holds on C.
        arbitre = self.connecter("B")
        for tag in "AC":
            self.assertTrue(attendre(lambda: self.est_arbitre(self.referee(tag, arbitre.cookie), tag)), tag)
        with self.pause("C"):
            self.assertEqual(arbitre.post("/api/deconnexion", {}).json(), {"ok": True})
        self.assertTrue(attendre(lambda: self.pris("C", "B") and self.pris("A", "B")))
        self.refuse_partout(arbitre.cookie, "ABC")
        # A phone on A posts on B's tournament, board by board: each lands in B's file, none in the copy.
        for blanc, res in ((2, "1-0"), (4, "0-1")):
            r = Appareil(self.membres["A"]["port"], "Téléphone").post(
                "/api/resultat", {"tag": "B", "ronde": 1, "blanc": blanc, "noir": blanc + 1, "res": res})
            self.assertEqual(r.statut, 200, r.corps)
            self.assertNotEqual(resultat_en_base(self.membres["B"]["fichier"], blanc), 0, blanc)
            if not temoin:
                self.assertEqual(resultat_en_base(self.membres["B2"]["fichier"], blanc), 0, blanc)
        for tag in "AC":
            membres = [m for m in self.etat(tag)["membres"] if m["nom"] == "PC-B"]
            self.assertEqual([m["adresse"] for m in membres], [self.adresse("B")], tag)
            self.assertNotIn("PC-B désormais joint", self.compagnons[tag].journal(), tag)

    def test_dossier_copie(self):
        self.copie_servie(False)

    def test_dossier_copie_temoin(self):
        self.copie_servie(True)


def pointage(port, ref=4, tag="B"):
    return Appareil(port, "Téléphone").post("/api/pointage", {"tag": tag, "ref": ref, "pointe": True})


def pointe_en_base(fichier, ref):
    with sqlite3.connect(fichier) as base:
        return base.execute("SELECT Pointe FROM JOUEUR WHERE Ref = ?", (ref,)).fetchone()[0]


class CopieSousLeMemeNom(SocleCopie):
    """A, B, C formed; a copy of B's folder that the folder check takes for B's own. Started beside B, it
    finds B answering at the address its state file records and serves as a copy. Started while B is off,
    A takes it for B; once B is back, PC-B is seen twice and held: neither B nor the copy takes a write for
    B's tournament, locally or relayed, until the arbiter makes the copy leave, which ends the copy's part
    only, or the copy, which found B at the address its state file records and holds itself, answers
    nothing round after round while B answers holding every write known (a copy paused or switched off);
    B silent (paused or restarted) keeps the hold, and so does a silent copy holding a write B lacks. Each
    beside its control."""

    def copie_beside_b(self, forme):
        if forme == "meme_chemin":
            if not espace_de_montage_possible():
                self.skipTest("unshare -m refusé sur cette machine")
            self.copier_au_meme_chemin()
        elif forme == "sans_lieu":
            self.copier("B", "B2", lambda etat: self.reecrire_lieu(etat, None))
        elif forme == "lieu_refait":
            self.copier("B", "B2", lambda etat: self.reecrire_lieu(etat, lieu(etat)))
        a = self.compagnons["A"]
        if forme:
            self.attendre_copie_dite()
            self.assertEqual(self.etat("B2")["id"], "")
            port = self.membres["B2"]["port"]
            self.assertIn("copie du dossier d'événement de « PC-B »", Appareil(port).get("/api/config").json()["copie"])
            for envoi in (lambda: resultat(port, 2, "1-0"), lambda: pointage(port)):
                r = envoi()
                self.assertEqual(r.statut, 409, r.corps)
                self.assertIn("copie du dossier d'événement de « PC-B »", r.json()["erreur"])
            self.assertEqual(resultat_en_base(self.membres["B2"]["fichier"], 2), 0)
            self.assertFalse(pointe_en_base(self.membres["B2"]["fichier"], 4))
            # Its step aside leaves PC-B where A reaches it.
            self.assertTrue(attendre(lambda: "sert une copie et s'est retiré : PC-B reste membre, à %s"
                                     % self.adresse("B") in a.journal()), a.journal()[-3000:])
        for blanc, res in ((2, "1-0"), (4, "0-1")):
            r = resultat(self.membres["A"]["port"], blanc, res)
            self.assertEqual(r.statut, 200, r.corps)
            self.assertNotEqual(resultat_en_base(self.membres["B"]["fichier"], blanc), 0)
            if forme:
                self.assertEqual(resultat_en_base(self.membres["B2"]["fichier"], blanc), 0)
        for tag in "AC":
            self.assertEqual([m["adresse"] for m in self.etat(tag)["membres"] if m["nom"] == "PC-B"],
                             [self.adresse("B")], tag)
            self.assertNotIn("deux qoviweb répondent comme PC-B", self.compagnons[tag].journal(), tag)

    def test_meme_machine_meme_chemin(self):
        self.copie_beside_b("meme_chemin")

    def test_sans_lieu(self):
        self.copie_beside_b("sans_lieu")

    def test_lieu_refait(self):
        self.copie_beside_b("lieu_refait")

    def test_a_cote_temoin(self):
        self.copie_beside_b(None)

    def double(self, temoin, ecrit_sur_la_copie=False):
        """B stopped; but in the control, a copy of its folder (no `lieu`) started meanwhile, which A takes
        for B (with `ecrit_sur_la_copie`, the copy takes board 4's result then, which B never gets); B
        restarted: PC-B seen twice, A holding the copy's address."""
        a = self.compagnons["A"]
        self.compagnons["B"].arreter()
        if not temoin:
            self.copier("B", "B2", lambda etat: self.reecrire_lieu(etat, None))
            self.assertTrue(attendre(lambda: "PC-B désormais joint à %s" % self.adresse("B2") in a.journal()),
                            a.journal()[-3000:])
            if ecrit_sur_la_copie:
                self.assertTrue(attendre(lambda: resultat(self.membres["B2"]["port"], 4, "0-1").statut == 200))
                self.assertNotEqual(resultat_en_base(self.membres["B2"]["fichier"], 4), 0)
        self.compagnons["B"] = self.lancer("B")
        self.assertTrue(attendre(lambda: self.repond("B"), pas=0.02))
        if temoin:
            self.assertTrue(attendre(lambda: Appareil(self.membres["A"]["port"]).get("/api/ronde/B").statut == 200))
            return
        self.assertTrue(attendre(lambda: "deux qoviweb répondent comme PC-B" in a.journal()), a.journal()[-3000:])
        for tag in ("B", "B2", "A", "C"):
            self.assertTrue(attendre(lambda: "Rejoindre un groupe..." in self.etat(tag).get("double", "")),
                            (tag, self.etat(tag).get("double")))

    def refuse_pour_b(self, ports):
        """Every write for B's tournament through each of `ports` refused; neither file holds one."""
        for port in ports:
            for envoi, texte in ((lambda: resultat(port, 2, "1-0"), "Deux PC répondent comme"),
                                 (lambda: pointage(port), "Deux PC répondent comme")):
                r = envoi()
                self.assertIn(r.statut, (409, 503), r.corps)
        for tag in ("B", "B2"):
            self.assertEqual(resultat_en_base(self.membres[tag]["fichier"], 2), 0, tag)
            self.assertFalse(pointe_en_base(self.membres[tag]["fichier"], 4), tag)

    def telephones(self, temoin):
        self.double(temoin)
        a, b = self.membres["A"]["port"], self.membres["B"]["port"]
        if temoin:
            for port in (a, b):
                self.assertEqual(resultat(port, 2, "1-0").statut, 200)
                self.assertEqual(pointage(port).statut, 200)
            self.assertNotEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)
            for port in (a, b):
                self.assertNotIn("copie", Appareil(port).get("/api/config").json())
            return
        # A's own pages say which tournament takes no result, and why.
        self.assertIn("Deux PC répondent comme « PC-B » (un dossier d'événement copié) : résultats et pointages "
                      "du tournoi B refusés", Appareil(a).get("/api/config").json().get("copie", ""))
        for tag in ("B", "B2"):
            port = self.membres[tag]["port"]
            self.assertIn("Deux PC répondent comme « PC-B »", Appareil(port).get("/api/config").json()["copie"])
            for envoi in (lambda: resultat(port, 2, "1-0"), lambda: pointage(port)):
                r = envoi()
                self.assertEqual(r.statut, 409, (tag, r.corps))
                self.assertIn("Deux PC répondent comme « PC-B »", r.json()["erreur"])
        r = resultat(a, 2, "1-0")
        self.assertEqual(r.statut, 409, r.corps)
        self.assertIn("Deux PC répondent comme PC-B", r.json()["erreur"])
        self.refuse_pour_b((a,))

    def test_telephone_sur_la_copie_pendant_le_double(self):
        self.telephones(False)

    def test_telephone_sur_la_copie_pendant_le_double_temoin(self):
        self.telephones(True)

    def dernier_de_b(self):
        return [m["dernier"] for m in self.etat("A")["membres"] if m["nom"] == "PC-B"][0]

    def rounds_past_the_missed_ones(self, fois=6):
        """Rounds go on, past the count of missed ones: C polls A that many times."""
        depuis = time.time()
        self.assertTrue(attendre(lambda: [m["dernier"] for m in self.etat("C")["membres"]
                                          if m["nom"] == "PC-A"][0] > depuis + fois * float(PERIODE)))

    def fin_de_garde(self, muet, repond):
        return ("le qoviweb de %s ne répond plus comme PC-B depuis 3 tours, lui qui se tenait pour la copie, et "
                "celui de %s tient toutes les écritures connues de ses tournois : PC-B reste membre, à %s"
                % (self.adresse(muet), self.adresse(repond), self.adresse(repond)))

    def seen_twice(self, tags="AC"):
        for tag in tags:
            self.assertTrue(attendre(lambda: "Rejoindre un groupe..." in self.etat(tag).get("double", "")),
                            (tag, self.etat(tag).get("double")))

    def pauses(self, temoin):
        """Each of the two paused in turn past A's missed rounds. The copy first, holding no write B lacks:
        the hold ends on A, which relays B's results to B, and comes back once the copy answers again, B
        now named as holding the later state. Then B: PC-B stays held and no write for it is taken, though
        B holds every write. Control: B alone paused, refused meanwhile, then relayed to."""
        self.double(temoin)
        a = self.membres["A"]["port"]
        if temoin:
            with self.pause("B"):
                self.assertTrue(attendre(lambda: [m["etat"] for m in self.etat("A")["membres"]
                                                  if m["nom"] == "PC-B"] == ["injoignable"]))
                self.rounds_past_the_missed_ones()
                self.assertNotEqual(resultat(a, 2, "1-0").statut, 200)
            self.assertTrue(attendre(lambda: resultat(a, 2, "1-0").statut == 200))
            self.assertNotEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)
            return
        journal = self.compagnons["A"].journal
        with self.pause("B2"):
            self.assertTrue(attendre(lambda: self.fin_de_garde("B2", "B") in journal()), journal()[-3000:])
            self.assertTrue(attendre(lambda: self.etat("A")["double"] == ""), self.etat("A")["double"])
            self.assertTrue(attendre(lambda: resultat(a, 2, "1-0").statut == 200))
        self.assertNotEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)
        # Back, the copy is seen twice anew, and B named as holding the write it lacks.
        self.assertTrue(attendre(lambda: "tient l'état le plus récent" in self.etat("A").get("double", "")),
                        (journal()[-4000:], self.compagnons["B2"].journal()[-3000:]))
        self.seen_twice("A")
        with self.pause("B"):
            self.assertTrue(attendre(lambda: [m["etat"] for m in self.etat("A")["membres"]
                                              if m["nom"] == "PC-B"] == ["injoignable"]))
            self.rounds_past_the_missed_ones()
            r = resultat(a, 4, "1-0")
            self.assertNotEqual(r.statut, 200, r.corps)
            self.assertIn("tient l'état le plus récent", self.etat("A")["double"])
        self.assertTrue(attendre(lambda: self.dernier_de_b() > time.time() - 1))
        self.assertNotIn(self.fin_de_garde("B", "B2"), journal())
        self.assertNotIn("ne répond plus qu'à", journal())
        self.assertEqual([m["adresse"] for m in self.etat("A")["membres"] if m["nom"] == "PC-B"], [self.adresse("B")])
        self.assertIn("Rejoindre un groupe...", self.etat("A")["double"])
        for tag in ("B", "B2"):
            self.assertEqual(resultat_en_base(self.membres[tag]["fichier"], 4), 0, tag)
        self.assertEqual(resultat_en_base(self.membres["B2"]["fichier"], 2), 0)

    def test_pc_en_pause_au_dela_des_tours(self):
        self.pauses(False)

    def test_pc_en_pause_au_dela_des_tours_temoin(self):
        self.pauses(True)

    def depart(self, temoin):
        """The arbiter follows the tab on the copy: it leaves the group; A and C keep PC-B, now at B's
        address, B is told, and B's results go to B. Control: no copy."""
        self.double(temoin)
        if not temoin:
            self.assertEqual(self.compagnons["B2"].commande("quitter")[0], "ok")
            texte = "le qoviweb de %s qui répondait aussi comme PC-B a quitté le groupe : PC-B reste membre, à %s" % (
                self.adresse("B2"), self.adresse("B"))
            for tag in "AC":
                self.assertTrue(attendre(lambda: texte in self.compagnons[tag].journal()),
                                self.compagnons[tag].journal()[-3000:])
            self.assertTrue(attendre(lambda: self.etat("B")["double"] == ""), self.etat("B")["double"])
            self.assertIn("ne voit plus d'autre qoviweb répondre comme ce PC (PC-B)", self.compagnons["B"].journal())
        for tag in "AC":
            self.assertEqual([m["adresse"] for m in self.etat(tag)["membres"] if m["nom"] == "PC-B"],
                             [self.adresse("B")], tag)
            self.assertNotIn("Groupe : PC-B a quitté le groupe", self.compagnons[tag].journal())
        self.assertEqual(sorted(m["nom"] for m in self.etat("B")["membres"]), ["PC-A", "PC-C"])
        self.assertTrue(attendre(lambda: resultat(self.membres["A"]["port"], 2, "1-0").statut == 200))
        self.assertNotEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)
        if not temoin:
            self.assertEqual(resultat_en_base(self.membres["B2"]["fichier"], 2), 0)

    def test_depart_de_la_copie(self):
        self.depart(False)

    def test_depart_de_la_copie_temoin(self):
        self.depart(True)

    def test_double_garde_au_redemarrage(self):
        """A restarted while B is paused: it still holds PC-B seen twice, from its state file, and relays
        nothing to the copy it reaches."""
        self.double(False)
        with self.pause("B"):
            self.compagnons["A"].arreter()
            self.compagnons["A"] = self.lancer("A")
            self.assertTrue(attendre(lambda: self.repond("A"), pas=0.02))
            self.assertIn("Rejoindre un groupe...", self.etat("A")["double"])
            depuis = time.time()
            self.assertTrue(attendre(lambda: self.dernier_de_b() > depuis + 3 * float(PERIODE)))
            r = resultat(self.membres["A"]["port"], 2, "1-0")
            self.assertEqual(r.statut, 409, r.corps)
            self.assertIn("Deux PC répondent comme PC-B", r.json()["erreur"])
        self.assertEqual(resultat_en_base(self.membres["B2"]["fichier"], 2), 0)
        self.assertEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)

    def depart_avant_le_double(self, temoin):
        """C holds PC-B at the copy's address (the copy started while B was off) and, restarted on a period
        longer than the test, never asks B's address; B restarted, seen twice by A, and the copy leaves as
        its tab says: C keeps PC-B, at B's address, and relays B's results there. Control: no copy, B
        stopped and restarted the same way."""
        a = self.compagnons["A"]
        self.compagnons["B"].arreter()
        if not temoin:
            self.copier("B", "B2", lambda etat: self.reecrire_lieu(etat, None))
            for tag in "AC":
                self.assertTrue(attendre(lambda: "PC-B désormais joint à %s" % self.adresse("B2")
                                         in self.compagnons[tag].journal()), tag)
        self.compagnons["C"].arreter()
        self.periodes = {"C": "3600"}
        self.compagnons["C"] = self.lancer("C")
        self.assertTrue(attendre(lambda: self.repond("C"), pas=0.02))
        self.compagnons["B"] = self.lancer("B")
        self.assertTrue(attendre(lambda: self.repond("B"), pas=0.02))
        if not temoin:
            self.assertTrue(attendre(lambda: "deux qoviweb répondent comme PC-B" in a.journal()), a.journal()[-3000:])
            self.assertTrue(attendre(lambda: "Rejoindre un groupe..." in self.etat("B2").get("double", "")))
            self.assertEqual(self.etat("C").get("double", ""), "")
            self.assertEqual(self.compagnons["B2"].commande("quitter")[0], "ok")
            c = self.compagnons["C"]
            self.assertTrue(attendre(lambda: "le qoviweb de %s qui répondait aussi comme PC-B a quitté le groupe : "
                                     "PC-B reste membre" % self.adresse("B2") in c.journal()), c.journal()[-3000:])
            self.assertNotIn("Groupe : PC-B a quitté le groupe", c.journal())
        self.assertIn("PC-B", [m["nom"] for m in self.etat("C")["membres"]])
        self.assertTrue(attendre(lambda: resultat(self.membres["C"]["port"], 2, "1-0").statut == 200))
        self.assertNotEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)
        if not temoin:
            self.assertEqual(resultat_en_base(self.membres["B2"]["fichier"], 2), 0)

    def test_depart_de_la_copie_avant_que_c_voie_le_double(self):
        self.depart_avant_le_double(False)

    def test_depart_de_la_copie_avant_que_c_voie_le_double_temoin(self):
        self.depart_avant_le_double(True)

    def depart_pc_arrete(self, temoin):
        """PC-B seen twice; C stopped while the copy leaves as its tab says (in the control it stays), then
        restarted with the hold in its state file: once the copy answers as no member, C ends the hold and
        relays B's results to B. Control: the copy still answering as PC-B, C keeps holding after rounds."""
        self.double(False)
        self.compagnons["C"].arreter()
        if not temoin:
            self.assertEqual(self.compagnons["B2"].commande("quitter")[0], "ok")
            self.assertTrue(attendre(lambda: self.etat("A")["double"] == ""), self.etat("A")["double"])
        self.compagnons["C"] = self.lancer("C")
        self.assertTrue(attendre(lambda: self.repond("C"), pas=0.02))
        c, port = self.compagnons["C"], self.membres["C"]["port"]
        if temoin:
            depuis = time.time()
            self.assertTrue(attendre(lambda: [m["dernier"] for m in self.etat("C")["membres"]
                                              if m["nom"] == "PC-A"][0] > depuis + 4 * float(PERIODE)))
            self.assertIn("Rejoindre un groupe...", self.etat("C")["double"])
            self.assertEqual(resultat(port, 2, "1-0").statut, 409)
            self.assertNotIn("ne répond plus comme PC-B", c.journal())
        else:
            self.assertTrue(attendre(lambda: "ne répond plus comme PC-B : PC-B reste membre, à %s" % self.adresse("B")
                                     in c.journal()), c.journal()[-3000:])
            self.assertTrue(attendre(lambda: self.etat("C")["double"] == "" and self.etat("B")["double"] == ""),
                            (self.etat("C")["double"], self.etat("B")["double"]))
            self.assertTrue(attendre(lambda: resultat(port, 2, "1-0").statut == 200))
            self.assertNotEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)
        self.assertEqual(resultat_en_base(self.membres["B2"]["fichier"], 2), 0)

    def test_depart_de_la_copie_pc_arrete(self):
        self.depart_pc_arrete(False)

    def test_depart_de_la_copie_pc_arrete_temoin(self):
        self.depart_pc_arrete(True)

    def garde_levee(self, cas):
        """PC-B seen twice, then the arbiter says which companion is PC-B ("Lever la garde..."): on A while
        the copy still runs (the copy, told, serves as a copy), or on B itself once the copy is switched off
        for good; B's results are taken again, on B and through A. Control: the copy switched off, no
        decision: the hold stays, after rounds and a restart of A."""
        en_marche = cas in ("copie_en_marche", "copie_en_pause")
        # Switched off holding a result B lacks: the hold stays until the arbiter chooses.
        self.double(False, ecrit_sur_la_copie=not en_marche)
        a, b = self.membres["A"]["port"], self.membres["B"]["port"]
        copie_avant = {blanc: resultat_en_base(self.membres["B2"]["fichier"], blanc) for blanc in (2, 4)}
        if not en_marche:
            self.compagnons["B2"].tuer()
        if cas == "temoin":
            self.compagnons["A"].arreter()
            self.compagnons["A"] = self.lancer("A")
            depuis = time.time()
            self.assertTrue(attendre(lambda: [m["dernier"] for m in self.etat("C")["membres"]
                                              if m["nom"] == "PC-A"][0] > depuis + 4 * float(PERIODE)))
            self.assertIn("Rejoindre un groupe...", self.etat("A")["double"])
            for port in (a, b):
                self.assertEqual(resultat(port, 2, "1-0").statut, 409)
            self.assertEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)
            return
        sur = "A" if en_marche else "B"
        if cas == "copie_en_pause":
            # The copy misses the word: A and C hear from B, which holds the decision, before it asks again.
            with self.pause("B2"):
                self.assertEqual(self.compagnons[sur].commande("lever_garde", "PC-B", self.adresse("B"))[0],
                                 'ok "PC-B"')
                depuis = time.time()
                for tag in "AC":
                    self.assertTrue(attendre(lambda: [m["dernier"] for m in self.etat(tag)["membres"]
                                                      if m["nom"] == "PC-B"][0] > depuis + float(PERIODE)), tag)
        else:
            self.assertEqual(self.compagnons[sur].commande("lever_garde", "PC-B", self.adresse("B"))[0],
                             'ok "PC-B"')
        for tag in "ABC":
            self.assertTrue(attendre(lambda: self.etat(tag)["double"] == ""), (tag, self.etat(tag)["double"]))
        if en_marche:
            self.attendre_copie_dite()
            r = resultat(self.membres["B2"]["port"], 4, "0-1")
            self.assertEqual(r.statut, 409, r.corps)
            self.assertIn("copie du dossier d'événement de « PC-B »", r.json()["erreur"])
        for port, blanc in ((b, 2), (a, 4)):
            self.assertTrue(attendre(lambda: resultat(port, blanc, "1-0").statut == 200), port)
            self.assertEqual(resultat_en_base(self.membres["B"]["fichier"], blanc), 3)
            self.assertEqual(resultat_en_base(self.membres["B2"]["fichier"], blanc), copie_avant[blanc])
        for tag in "AC":
            self.assertEqual([m["adresse"] for m in self.etat(tag)["membres"] if m["nom"] == "PC-B"],
                             [self.adresse("B")], tag)

    def garde_finie_sur_chaque_pc(self):
        """PC-B seen twice; the copy switched off for good without leaving, holding no write B lacks: the
        hold ends on A and C, each saying why, and B's results are taken again, on B and through A."""
        self.double(False)
        self.compagnons["B2"].tuer()
        for tag in "AC":
            journal = self.compagnons[tag].journal
            self.assertTrue(attendre(lambda: self.fin_de_garde("B2", "B") in journal()), (tag, journal()[-3000:]))
        for tag in "ABC":
            self.assertTrue(attendre(lambda: self.etat(tag)["double"] == ""), (tag, self.etat(tag)["double"]))
        for tag, blanc in (("B", 2), ("A", 4)):
            port = self.membres[tag]["port"]
            self.assertTrue(attendre(lambda: resultat(port, blanc, "1-0").statut == 200), tag)
            self.assertEqual(resultat_en_base(self.membres["B"]["fichier"], blanc), 3, blanc)

    def redemarrer_chaque_pc(self, tenu):
        """Every PC restarted in turn; after rounds, A and C hold PC-B seen twice or not as `tenu` says."""
        for tag in "ABC":
            self.compagnons[tag].arreter()
            self.compagnons[tag] = self.lancer(tag)
            self.assertTrue(attendre(lambda: self.repond(tag), pas=0.02))
            self.rounds_past_the_missed_ones(3)
            for autre in "AC":
                if tenu:
                    self.assertIn("Rejoindre un groupe...", self.etat(autre)["double"], (tag, autre))
                else:
                    self.assertEqual(self.etat(autre)["double"], "", (tag, autre))

    def test_copie_eteinte_sans_depart(self):
        """...and no restart of any PC brings the hold back: B takes results, on B and through A and C (the
        same results again, answered as taken)."""
        self.garde_finie_sur_chaque_pc()
        self.redemarrer_chaque_pc(False)
        for tag, blanc in (("B", 2), ("A", 4), ("C", 2)):
            port = self.membres[tag]["port"]
            self.assertTrue(attendre(lambda: resultat(port, blanc, "1-0").statut == 200), tag)
        for tag in "ABC":
            with open(os.path.join(os.path.dirname(self.membres[tag]["evenement"]), "web_event.xni"),
                      encoding="utf-8") as f:
                self.assertIsNone(re.search(r"(?m)^doubles\s*=", f.read()), tag)
        self.assertEqual(resultat_en_base(self.membres["B2"]["fichier"], 2), 0)

    def test_copie_eteinte_sans_depart_temoin(self):
        """The copy switched off for good holding a result B lacks (taken while B was off): the hold stays on
        A and C through rounds and a restart of every PC, and no result for B is taken."""
        self.double(False, ecrit_sur_la_copie=True)
        self.compagnons["B2"].tuer()
        self.rounds_past_the_missed_ones(8)
        self.redemarrer_chaque_pc(True)
        for tag in "AC":
            self.assertNotIn("tient toutes les écritures connues", self.compagnons[tag].journal(), tag)
            with open(os.path.join(os.path.dirname(self.membres[tag]["evenement"]), "web_event.xni"),
                      encoding="utf-8") as f:
                self.assertIsNotNone(re.search(r"(?m)^doubles\s*=", f.read()), tag)
        for tag, blanc in (("B", 2), ("A", 4)):
            r = resultat(self.membres[tag]["port"], blanc, "1-0")
            self.assertIn(r.statut, (409, 503), (tag, r.corps))
        for blanc in (2, 4):
            self.assertEqual(resultat_en_base(self.membres["B"]["fichier"], blanc), 0, blanc)

    def fichier_etat(self, tag):
        with open(os.path.join(os.path.dirname(self.membres[tag]["evenement"]), "web_event.xni"),
                  encoding="utf-8") as f:
            return f.read()

    def test_c_redemarre_pendant_la_garde_puis_copie_eteinte(self):
        """C restarted while PC-B is held, after the copy said it holds itself: the claim comes back with
        C's state file, so once the copy is switched off for good C ends the hold too, and keeps the copy's
        address refused across another restart."""
        self.double(False)
        self.assertTrue(attendre(lambda: re.search(r"(?m)^se_tiennent\s*=", self.fichier_etat("C"))),
                        self.fichier_etat("C"))
        self.compagnons["C"].arreter()
        self.compagnons["C"] = self.lancer("C")
        self.assertTrue(attendre(lambda: self.repond("C"), pas=0.02))
        self.compagnons["B2"].tuer()
        for tag in "AC":
            journal = self.compagnons[tag].journal
            self.assertTrue(attendre(lambda: self.fin_de_garde("B2", "B") in journal()), (tag, journal()[-3000:]))
        self.assertTrue(attendre(lambda: self.etat("C")["double"] == ""), self.etat("C")["double"])
        self.assertTrue(attendre(lambda: "muets = " in self.fichier_etat("C")), self.fichier_etat("C"))
        self.assertIn(self.adresse("B2"), re.search(r"(?m)^muets = (.*)$", self.fichier_etat("C")).group(1))
        port = self.membres["C"]["port"]
        self.assertTrue(attendre(lambda: resultat(port, 2, "1-0").statut == 200))
        self.assertNotEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)

    def copie_relancee_tenue(self, res):
        """B off, the copy started under phones posting `res` on boards 2 and 4: each answered 409, held as
        PC-B seen twice; B started again: A, B and C see PC-B twice."""
        telephones = self.lancer_sous_les_telephones("B2", (corps_resultat(2, res), corps_resultat(4, res)))
        reponses = telephones.arreter()
        self.assertNotIn(None, reponses)
        for r in reponses:
            self.assertEqual(r.statut, 409, r.corps)
            self.assertIn("Deux PC répondent comme « PC-B »", r.json()["erreur"])
        self.compagnons["B"] = self.lancer("B")
        self.assertTrue(attendre(lambda: self.repond("B"), pas=0.02))
        self.seen_twice("ABC")

    def test_copie_revenue_apres_la_fin_de_garde(self):
        """The hold ended on the copy's silence; B stopped and the copy started again under phones posting
        from its first instant: the members refuse it as PC-B, so it holds itself and answers each phone
        409, its file taking none; B back, A and C see PC-B twice again."""
        self.garde_finie_sur_chaque_pc()
        self.compagnons["B"].arreter()
        self.copie_relancee_tenue("0-1")
        for tag in "AC":
            self.assertEqual([m["adresse"] for m in self.etat(tag)["membres"] if m["nom"] == "PC-B"],
                             [self.adresse("B")], tag)
        for blanc in (2, 4):
            self.assertEqual(resultat_en_base(self.membres["B2"]["fichier"], blanc), 0, blanc)

    def test_garde_levee_sur_un_autre_pc_copie_en_marche(self):
        self.garde_levee("copie_en_marche")

    def test_garde_levee_sur_un_autre_pc_copie_en_pause(self):
        self.garde_levee("copie_en_pause")

    def test_garde_levee_sur_le_pc_copie_eteinte(self):
        self.garde_levee("copie_eteinte")

    def test_garde_levee_temoin(self):
        self.garde_levee("temoin")

    def telephones_au_demarrage(self, cas):
        """Phones post on a start's port from the instant it accepts, while the start asks the address its
        state file records: a copy's start answers each of them by its verdict (409 naming the copy) and
        its file takes none; B's own start (the control) takes them all."""
        if cas in ("copie", "copie_temoin"):
            if cas == "copie":
                telephones = self.copier("B", "B2", lambda etat: self.reecrire_lieu(etat, None),
                                         telephones=(corps_resultat(2), corps_resultat(4)))
            else:
                self.compagnons["B"].arreter()
                telephones = self.lancer_sous_les_telephones("B")
        else:
            self.double(False)
            qui = "B2" if cas == "copie_tenue" else "B"
            self.compagnons[qui].arreter()
            telephones = self.lancer_sous_les_telephones(qui)
        reponses = telephones.arreter()
        self.assertNotIn(None, reponses)
        for blanc, r in zip((2, 4), reponses):
            if cas == "copie_temoin":
                self.assertEqual(r.statut, 200, r.corps)
                self.assertNotEqual(resultat_en_base(self.membres["B"]["fichier"], blanc), 0, blanc)
                continue
            self.assertEqual(r.statut, 409, r.corps)
            texte = "Deux PC répondent comme « PC-B »" if cas == "tenu_temoin" else "copie du dossier d'événement de « PC-B »"
            self.assertIn(texte, r.json()["erreur"])
            for tag in ("B", "B2"):
                self.assertEqual(resultat_en_base(self.membres[tag]["fichier"], blanc), 0, (tag, blanc))

    def test_telephones_au_demarrage_d_une_copie(self):
        self.telephones_au_demarrage("copie")

    def test_telephones_au_demarrage_d_une_copie_temoin(self):
        self.telephones_au_demarrage("copie_temoin")

    def test_telephones_au_redemarrage_de_la_copie_tenue(self):
        self.telephones_au_demarrage("copie_tenue")

    def test_telephones_au_redemarrage_de_la_copie_tenue_temoin(self):
        self.telephones_au_demarrage("tenu_temoin")

    def test_copie_redemarree_pc_b_arrete(self):
        """B, held with the copy, stopped for rounds past the missed ones (its silence ends nothing: it is not the one
        that holds itself), then the copy restarted under phones: the copy's start finds no one at B's
        address, but A still holds PC-B twice and says so to the copy, which answers each phone 409; B back,
        it is held too."""
        self.double(False)
        self.compagnons["B"].arreter()
        self.rounds_past_the_missed_ones()
        self.assertIn("Rejoindre un groupe...", self.etat("A")["double"])
        self.compagnons["B2"].arreter()
        self.copie_relancee_tenue("1-0")
        for tag in ("B", "B2"):
            for blanc in (2, 4):
                self.assertEqual(resultat_en_base(self.membres[tag]["fichier"], blanc), 0, (tag, blanc))

    def test_copie_redemarree_a_cote(self):
        """The copy held by A restarted while B runs: it finds B at the address its state file records,
        steps aside and serves as a copy; A reaches B again and relays to it."""
        self.double(False)
        self.compagnons["B2"].arreter()
        self.compagnons["B2"] = self.lancer("B2")
        a = self.compagnons["A"]
        self.assertTrue(attendre(lambda: "sert une copie et s'est retiré : PC-B reste membre, à %s"
                                 % self.adresse("B") in a.journal()), a.journal()[-3000:])
        # A takes the copy's departure while the copy still sends it to the others: it leaves the group once
        # each had it, and takes no result meanwhile.
        self.attendre_copie_dite()
        self.assertEqual(self.etat("B2")["id"], "")
        self.assertTrue(attendre(lambda: self.etat("B")["double"] == ""), self.etat("B")["double"])
        self.assertTrue(attendre(lambda: resultat(self.membres["A"]["port"], 2, "1-0").statut == 200))
        self.assertNotEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)
        self.assertEqual(resultat_en_base(self.membres["B2"]["fichier"], 2), 0)

    def copier_au_meme_chemin(self):
        source = os.path.dirname(self.membres["B"]["evenement"])
        dossier = os.path.join(self.dossier, "B2")
        shutil.copytree(source, os.path.join(dossier, "ev"))
        os.makedirs(os.path.join(dossier, "appdata"))
        self.membres["B2"] = {"evenement": self.membres["B"]["evenement"],
                              "fichier": os.path.join(dossier, "ev", os.path.basename(self.membres["B"]["fichier"])),
                              "appdata": os.path.join(dossier, "appdata")}
        m = self.membres["B2"]
        self.lancer_sur_un_port_libre("B2", lambda _: CompagnonAuCheminDe(
            os.path.join(dossier, "ev"), source, m["evenement"], m["appdata"], m["port"], PERIODE))
        self.assertTrue(attendre(lambda: self.repond("B2"), pas=0.02))

    @staticmethod
    def reecrire_lieu(etat, valeur):
        with open(etat, encoding="utf-8") as f:
            texte = f.read()
        texte = re.sub(r"(?m)^(lieu\s*=\s*).*\n", lambda m: "" if valeur is None else m.group(1) + valeur + "\n", texte)
        with open(etat, "w", encoding="utf-8") as f:
            f.write(texte)



def lieu(etat):
    """The `lieu` this PC would write in state file `etat`, as anyone holding the folder can compute it."""
    with open("/etc/machine-id", encoding="utf-8") as f:
        machine = f.readline().strip()
    return hmac.new(b"qoviweb lieu", (machine + "\n" + os.path.realpath(etat)).encode(), hashlib.sha256).hexdigest()


class EtatRestaure(OutilsSorties, SocleGroupe):
    """A, B, C formed; a copy of B's state file taken; a referee logs in and out on B (entries A and C
    take); B stopped and, but in the control, the copy put back; B restarted and settled."""

    def setUp(self):
        super().setUp()
        self.demarrer("ABC")
        self.former("ABC")
        chemin = os.path.join(os.path.dirname(self.membres["B"]["evenement"]), "web_event.xni")
        with open(chemin, "rb") as f:
            self.copie = f.read()
        avant = self.connecter("B", "Arbitre d'avant")
        self.assertTrue(attendre(lambda: self.est_arbitre(self.referee("C", avant.cookie), "C")))
        self.assertEqual(avant.post("/api/deconnexion", {}).json(), {"ok": True})
        self.assertTrue(attendre(lambda: self.pris("A", "B") and self.pris("C", "B")))
        self.chemin = chemin

    def redemarrer_b(self, temoin):
        self.compagnons["B"].arreter()
        if not temoin:
            with open(self.chemin, "wb") as f:
                f.write(self.copie)
        self.compagnons["B"] = self.lancer("B")
        self.assertTrue(attendre(lambda: self.repond("B"), pas=0.02))
        self.assertTrue(attendre(lambda: self.etat("B").get("attente") == ""), self.etat("B").get("attente"))

    def sortie(self, temoin):
        self.redemarrer_b(temoin)
        arbitre = self.connecter("B")
        for tag in "AC":
            self.assertTrue(attendre(lambda: self.est_arbitre(self.referee(tag, arbitre.cookie), tag)), tag)
        with self.pause("C"):
            self.assertEqual(arbitre.post("/api/deconnexion", {}).json(), {"ok": True})
        self.assertTrue(attendre(lambda: self.pris("C", "B") and self.pris("A", "B")),
                        (self.vus("A"), self.vus("B"), self.vus("C")))
        self.refuse_partout(arbitre.cookie, "ABC")

    def test_sortie_apres_etat_restaure(self):
        self.sortie(False)

    def test_sortie_apres_etat_restaure_temoin(self):
        self.sortie(True)

    def retrait(self, temoin):
        self.redemarrer_b(temoin)
        retrait = self.compagnons["B"].commande("retirer", "PC-C", "code sans C")[0]
        self.assertTrue(retrait.startswith("ok"), retrait)
        self.assertTrue(attendre(lambda: "PC-C retiré du groupe par PC-B" in self.compagnons["A"].journal()),
                        self.compagnons["A"].journal()[-3000:])
        # B's polls of A still pass under the new code.
        def dernier_de_a():
            return [m["dernier"] for m in self.etat("B")["membres"] if m["nom"] == "PC-A"][0]
        depuis = dernier_de_a()
        self.assertTrue(attendre(lambda: dernier_de_a() > depuis + 1))
        journal = self.compagnons["A"].journal()
        self.assertNotIn("code incorrect", journal[journal.index("PC-C retiré du groupe par PC-B"):])

    def test_retrait_apres_etat_restaure(self):
        self.retrait(False)

    def test_retrait_apres_etat_restaure_temoin(self):
        self.retrait(True)


class ListeRetenue(OutilsSorties, SocleAvecMembreScripte):
    """D (the group code, not the referee password) polled A while a referee was logged in there; B is
    killed, the referee logs out on A, A and C are stopped while B restarts: D answers B's polls with A's
    true login entry alone (control: with what it polled from A after the logout, the logout among it)."""

    sortie_pendant_la_panne_de = SortiesTenues.sortie_pendant_la_panne_de
    redemarrer_pendant = SortiesTenues.redemarrer_pendant

    def actes_de_a(self):
        r, _ = self.d.signe(self.membres["A"]["port"], self.id_membre("A"), "GET", "/groupe/etat")
        self.assertEqual(r.statut, 200, r.corps)
        return [a for a in r.json().get("actes", []) if a["auteur"] == self.id_membre("A")]

    def retenue(self, temoin):
        arbitre = self.connecter("A")
        for tag in "BC":
            self.assertTrue(attendre(lambda: self.est_arbitre(self.referee(tag, arbitre.cookie), tag)), tag)
        retenus = self.actes_de_a()
        self.assertTrue(any(a["connecte"] for a in retenus), retenus)
        self.compagnons["B"].tuer()
        self.assertEqual(arbitre.post("/api/deconnexion", {}).json(), {"ok": True})
        if temoin:
            retenus = self.actes_de_a()
            self.assertTrue(any(not a["connecte"] for a in retenus), retenus)
        self.d.actes = retenus
        with self.redemarrer_pendant("AC", "B"):
            self.sondages(self.d, 3, "B")
            if temoin:
                self.assertTrue(attendre(lambda: self.pris("B", "A")))
            self.refuse_partout(arbitre.cookie, "B")
            self.assertNotIn("liste des changements reçue de PC-D :", self.compagnons["B"].journal())
        self.refuse_partout(arbitre.cookie, "ABC")

    def test_liste_retenue(self):
        self.retenue(False)

    def test_liste_retenue_temoin(self):
        self.retenue(True)


class DepartAuDemarrage(OutilsCopies, OutilsSorties, SocleGroupe):
    """A, B, C formed; C leaves with its server stopped (but in the control, where it stays) and is started
    again under phones posting on it, for A's and B's tournaments, from the instant its port accepts: while
    its start sends the departure nothing is relayed in the group's name, each phone told the tournament is
    unknown there; in the control every result reaches its owner's file."""

    def setUp(self):
        super().setUp()
        self.demarrer("ABC")
        self.former("ABC")

    def depart(self, temoin):
        c = self.compagnons["C"]
        if not temoin:
            self.assertEqual(c.commande("quitter_hors_ligne")[0], "ok")
        c.tuer()
        corps = [corps_resultat(2, "1-0", "A"), corps_resultat(2, "0-1", "B")]
        telephones = self.lancer_sous_les_telephones("C", corps)
        for envoi, r in zip(corps, telephones.arreter()):
            fichier = self.membres[envoi["tag"]]["fichier"]
            self.assertIsNotNone(r, envoi)
            if temoin:
                if r.statut != 200:  # asked before C had polled its members: the page sends it again
                    self.assertTrue(attendre(lambda: resultat(self.membres["C"]["port"], 2, envoi["res"],
                                                              envoi["tag"]).statut == 200))
                self.assertNotEqual(resultat_en_base(fichier, 2), 0, envoi)
                continue
            self.assertEqual(r.statut, 409, (envoi, r.corps))
            self.assertIn("Tournoi inconnu : %s." % envoi["tag"], r.json()["erreur"])
            self.assertEqual(resultat_en_base(fichier, 2), 0, envoi)
        if not temoin:
            for tag in "AB":
                self.assertTrue(attendre(lambda: "PC-C" not in [m["nom"] for m in self.etat(tag)["membres"]]))

    def test_depart_au_demarrage(self):
        self.depart(False)

    def test_depart_au_demarrage_temoin(self):
        self.depart(True)
