"""A PC is one member whatever copies of its folder exist: an event folder copied elsewhere and served there
is no member under the original's name and takes no result until its arbiter chose; a copy the folder check
cannot tell (same machine and path, no `lieu`, `lieu` rewritten) answering beside the original is refused at
once, and neither gets a relayed write until one of them is gone; a PC restarted on an older copy of its state file numbers its
group entries past those the group holds of it, and a member without the referee password that hands a
restarted PC true entries while it withholds a later logout does not lift that PC's hold. Each case beside
its control."""

import hashlib
import hmac
import os
import re
import shutil
import subprocess
import unittest

from .groupe import PERIODE, Compagnon, SocleAvecMembreScripte, SocleGroupe, attendre
from .sorties import OutilsSorties, SortiesTenues
from ..outils import PILOTE, Appareil, resultat_en_base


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


class OutilsCopies:
    def copier(self, source, copie, retoucher=None):
        """Folder `source` copied as `copie` and served there; `retoucher(state file)` runs in between."""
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


class CopieSousLeMemeNom(SocleCopie):
    """A, B, C formed; a copy of B's folder that the folder check takes for B's own, served beside B: A sees
    one member id answer at two addresses from two starts and refuses the second at once; B, the copy and
    A's arbiter are told; no write is relayed for B's tournament meanwhile. Once the copy stops, B's
    results go to B again (the control)."""

    def copie_beside_b(self, forme):
        if forme == "meme_chemin":
            if not espace_de_montage_possible():
                self.skipTest("unshare -m refusé sur cette machine")
            self.copier_au_meme_chemin()
        elif forme == "sans_lieu":
            self.copier("B", "B2", lambda etat: self.reecrire_lieu(etat, None))
        else:
            self.copier("B", "B2", lambda etat: self.reecrire_lieu(etat, lieu(etat)))
        self.assertNotIn("est une copie", self.compagnons["B2"].journal())
        a = self.compagnons["A"]
        self.assertTrue(attendre(lambda: "deux qoviweb répondent comme PC-B" in a.journal()), a.journal()[-3000:])
        for tag in ("B", "B2", "A"):
            self.assertTrue(attendre(lambda: "Rejoindre un groupe..." in self.etat(tag).get("double", "")),
                            (tag, self.etat(tag).get("double")))
        for blanc, res in ((2, "1-0"), (4, "0-1")):
            r = resultat(self.membres["A"]["port"], blanc, res)
            self.assertEqual(r.statut, 409, r.corps)
            self.assertIn("Deux PC répondent comme PC-B", r.json()["erreur"])
            for tag in ("B", "B2"):
                self.assertEqual(resultat_en_base(self.membres[tag]["fichier"], blanc), 0, tag)
        self.assertEqual([m["adresse"] for m in self.etat("A")["membres"] if m["nom"] == "PC-B"], [self.adresse("B")])
        self.assertNotIn("PC-B désormais joint", a.journal())
        # The copy stopped: B alone again, its results relayed to it.
        self.compagnons["B2"].arreter()
        self.assertTrue(attendre(lambda: "PC-B ne répond plus qu'à %s" % self.adresse("B") in a.journal()),
                        a.journal()[-3000:])
        self.assertEqual(resultat(self.membres["A"]["port"], 2, "1-0").statut, 200)
        self.assertNotEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)
        self.assertEqual(self.etat("A").get("double"), "")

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

    def test_meme_machine_meme_chemin(self):
        self.copie_beside_b("meme_chemin")

    def test_sans_lieu(self):
        self.copie_beside_b("sans_lieu")

    def test_lieu_refait(self):
        self.copie_beside_b("lieu_refait")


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
