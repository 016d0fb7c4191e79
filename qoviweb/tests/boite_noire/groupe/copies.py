"""A PC is one member whatever copies of its folder exist: an event folder copied elsewhere and served there
is no member under the original's name, a PC restarted on an older copy of its state file numbers its
group entries past those the group holds of it, and a member without the referee password that hands a
restarted PC true entries while it withholds a later logout does not lift that PC's hold. Each case beside
its control."""

import os
import shutil

from .groupe import SocleAvecMembreScripte, SocleGroupe, attendre
from .sorties import OutilsSorties, SortiesTenues
from ..outils import Appareil, port_libre, resultat_en_base


class DossierCopie(OutilsSorties, SocleGroupe):
    """A, B, C formed; B's event folder copied to B2 (state file and all) and, but in the control, served."""

    def setUp(self):
        super().setUp()
        self.demarrer("ABC")
        self.former("ABC")

    def copier(self, source, copie):
        dossier = os.path.join(self.dossier, copie)
        shutil.copytree(os.path.dirname(self.membres[source]["evenement"]), os.path.join(dossier, "ev"))
        os.makedirs(os.path.join(dossier, "appdata"))
        m = self.membres[source]
        self.membres[copie] = {
            "evenement": os.path.join(dossier, "ev", os.path.basename(m["evenement"])),
            "fichier": os.path.join(dossier, "ev", os.path.basename(m["fichier"])),
            "appdata": os.path.join(dossier, "appdata"), "port": port_libre()}
        self.compagnons[copie] = self.lancer(copie)
        self.assertTrue(attendre(lambda: self.repond(copie), pas=0.02))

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
