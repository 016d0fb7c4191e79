"""A referee logged in on a PC that the arbiter then removes from the group, or that leaves it: the rights
that PC's logins granted end on every PC left, and the rights the others' logins granted end on that PC, with
the removal or the departure; his logout on that PC, which reaches no one, tells him so. Beside their
controls: no removal nor departure, the logout made there ends him everywhere."""

import os

from .groupe import SocleGroupe, attendre
from .sorties import OutilsSorties

AVIS = {"retrait": "il a été retiré du groupe", "depart": "il a quitté le groupe « Open »"}


class RetraitApresConnexion(OutilsSorties, SocleGroupe):
    def setUp(self):
        super().setUp()
        self.demarrer("ABC")
        self.former("ABC")

    def finir_c(self, fin):
        """PC-C removed by A's arbiter, or leaving on its own; once the others know."""
        if fin == "retrait":
            r = self.compagnons["A"].commande("retirer", "PC-C", "code sans C")[0]
            self.assertTrue(r.startswith("ok") and "PC-C" not in r, r)
            vu = "nous a retirés du groupe"
        else:
            self.assertEqual(self.compagnons["C"].commande("quitter")[0], "ok")
            vu = "Groupe « Open » quitté"
        self.assertTrue(attendre(lambda: vu in self.compagnons["C"].journal()), self.compagnons["C"].journal()[-2000:])
        for tag in "AB":
            self.assertTrue(attendre(lambda: "PC-C" not in [m["nom"] for m in self.etat(tag)["membres"]]), tag)

    def connexion_puis_sortie(self, fin, sur="C"):
        """The referee logs in and out on `sur`; between both, C is removed or leaves (`fin`), or not."""
        arbitre = self.connecter(sur)
        for tag in "ABC":
            self.assertTrue(attendre(lambda: self.est_arbitre(self.referee(tag, arbitre.cookie), tag)), tag)
        if fin:
            self.finir_c(fin)
            # Ended with it, before any logout: on the others for a login made on C, on C for one made elsewhere.
            for tag in "AB" if sur == "C" else "C":
                self.assertTrue(attendre(lambda: not self.est_arbitre(self.referee(tag, arbitre.cookie), tag)),
                                (tag, self.compagnons[tag].journal()[-2000:]))
            if sur == "A":
                # C's pages still open on A: its tournament is not served there, his login on A holds.
                ici = self.referee("A", arbitre.cookie)
                p = ici.post("/api/permuter", {"tag": "C", "ronde": 1, "table": 1, "blanc": 2, "noir": 3})
                self.assertEqual((p.statut, p.json()["erreur"]), (409, "Tournoi inconnu : C. / Unknown tournament: C."))
                self.assertTrue(self.est_arbitre(ici, "A"))
        sortie = self.referee(sur, arbitre.cookie).post("/api/deconnexion", {}).json()
        self.assertTrue(sortie.get("ok"), sortie)
        avis = sortie.get("avertissement", "")
        for cas, texte in AVIS.items():
            self.assertEqual(texte in avis, fin == cas and sur == "C", (cas, sortie))
        if not fin:
            for tag in set("ABC") - {sur}:
                self.assertTrue(attendre(lambda: self.pris(tag, sur)), tag)
        self.refuse_partout(arbitre.cookie, "ABC")
        # A login made afterwards on a PC of the group still counts there.
        autre = self.connecter("A", "Autre arbitre")
        self.assertTrue(attendre(lambda: self.est_arbitre(self.referee("B", autre.cookie), "B")))

    def depart_pc_eteint(self, temoin):
        """The referee logs in on C; B is off while C leaves (control: C stays), then started again: B,
        which never got the departure, takes the end of his rights from A's list."""
        arbitre = self.connecter("C")
        for tag in "ABC":
            self.assertTrue(attendre(lambda: self.est_arbitre(self.referee(tag, arbitre.cookie), tag)), tag)
        self.compagnons["B"].tuer()
        if not temoin:
            self.assertEqual(self.compagnons["C"].commande("quitter")[0], "ok")
            self.assertTrue(attendre(lambda: not self.est_arbitre(self.referee("A", arbitre.cookie), "A")))
        self.compagnons["B"] = self.lancer("B")
        self.assertTrue(attendre(lambda: self.repond("B"), pas=0.02))
        self.assertTrue(attendre(lambda: self.etat("B").get("attente") == ""), self.etat("B").get("attente"))
        self.assertNotIn("PC-C a quitté le groupe", self.compagnons["B"].journal())
        if temoin:
            self.assertTrue(attendre(lambda: self.est_arbitre(self.referee("B", arbitre.cookie), "B")))
            return
        self.assertTrue(attendre(lambda: not self.est_arbitre(self.referee("B", arbitre.cookie), "B")),
                        self.compagnons["B"].journal()[-3000:])
        self.refuse_partout(arbitre.cookie, "AB")
        # He is still referee on C, alone now.
        self.assertTrue(self.est_arbitre(self.referee("C", arbitre.cookie), "C"))

    def test_depart_pendant_que_b_est_eteint(self):
        self.depart_pc_eteint(False)

    def test_depart_pendant_que_b_est_eteint_temoin(self):
        self.depart_pc_eteint(True)

    def test_sortie_sur_le_pc_retire(self):
        self.connexion_puis_sortie("retrait")

    def test_sortie_sur_le_pc_retire_temoin(self):
        self.connexion_puis_sortie(None)

    def test_sortie_sur_le_pc_parti(self):
        self.connexion_puis_sortie("depart")

    def test_sortie_ailleurs_apres_un_depart(self):
        self.connexion_puis_sortie("depart", sur="A")

    def test_sortie_ailleurs_apres_un_depart_temoin(self):
        self.connexion_puis_sortie(None, sur="A")


class DepartServeurArrete(OutilsSorties, SocleGroupe):
    """PC-C leaves as its window does with the server stopped, a referee logged in there; the others keep
    PC-C and the rights of that login until C's server starts again, which sends the departure then.
    Control: C restarted without leaving stays a member."""

    def setUp(self):
        super().setUp()
        self.demarrer("ABC")
        self.former("ABC")

    def depart(self, temoin):
        arbitre = self.connecter("C")
        for tag in "AB":
            self.assertTrue(attendre(lambda: self.est_arbitre(self.referee(tag, arbitre.cookie), tag)), tag)
        c = self.compagnons["C"]
        if not temoin:
            self.assertEqual(c.commande("quitter_hors_ligne")[0], "ok")
            prevenus = "les autres membres en sont prévenus au prochain démarrage du serveur"
            self.assertIn(prevenus, c.journal(prevenus))
            self.assertTrue(attendre(lambda: self.etat("C")["id"] == ""), self.etat("C"))
        c.tuer()
        for tag in "AB":
            self.assertIn("PC-C", [m["nom"] for m in self.etat(tag)["membres"]], tag)
            self.assertTrue(self.est_arbitre(self.referee(tag, arbitre.cookie), tag), tag)
        self.compagnons["C"] = self.lancer("C")
        self.assertTrue(attendre(lambda: self.repond("C"), pas=0.02))
        if temoin:
            self.assertTrue(attendre(lambda: self.etat("C")["id"] != "" and len(self.etat("C")["membres"]) == 2))
            for tag in "AB":
                self.assertTrue(attendre(lambda: "PC-C" in [m["nom"] for m in self.etat(tag)["membres"]]), tag)
            return
        c = self.compagnons["C"]
        self.assertTrue(attendre(lambda: "Groupe « Open » quitté" in c.journal()), c.journal()[-2000:])
        envoye = "départ envoyé aux autres membres au démarrage du serveur"
        self.assertIn(envoye, c.journal(envoye))
        for tag in "AB":
            self.assertTrue(attendre(lambda: "PC-C" not in [m["nom"] for m in self.etat(tag)["membres"]]), tag)
            self.assertIn("PC-C a quitté le groupe", self.compagnons[tag].journal("PC-C a quitté le groupe"))
            self.assertTrue(attendre(lambda: not self.est_arbitre(self.referee(tag, arbitre.cookie), tag)), tag)
        self.assertEqual(self.etat("C")["id"], "")
        self.assertFalse(os.path.exists(os.path.join(os.path.dirname(self.membres["C"]["evenement"]), "web_event.xni")))
        # Started once more, it stays out.
        self.compagnons["C"].arreter()
        self.compagnons["C"] = self.lancer("C")
        self.assertTrue(attendre(lambda: self.repond("C"), pas=0.02))
        self.assertEqual(self.etat("C")["id"], "")

    def test_depart_serveur_arrete(self):
        self.depart(False)

    def test_depart_serveur_arrete_temoin(self):
        self.depart(True)
