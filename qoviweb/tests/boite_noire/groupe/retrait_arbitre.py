"""A referee logged in on a PC the arbiter then removes from the group: the rights that PC's login granted end
on every PC left with the removal, and his logout on the removed PC, which reaches no one, tells him so.
Beside its control: no removal, the logout made there ends him everywhere."""

import json

from .groupe import SocleGroupe, attendre
from .sorties import OutilsSorties


class RetraitApresConnexion(OutilsSorties, SocleGroupe):
    def setUp(self):
        super().setUp()
        self.demarrer("ABC")
        self.former("ABC")

    def connexion_puis_sortie_sur_c(self, retrait):
        arbitre = self.connecter("C")
        for tag in "AB":
            self.assertTrue(attendre(lambda: self.est_arbitre(self.referee(tag, arbitre.cookie), tag)), tag)
        if retrait:
            r = self.compagnons["A"].commande("retirer", "PC-C", "code sans C")[0]
            self.assertTrue(r.startswith("ok") and "PC-C" not in r, r)
            self.assertTrue(attendre(lambda: "nous a retirés du groupe" in self.compagnons["C"].journal()),
                            self.compagnons["C"].journal()[-2000:])
            # Ended with the removal, before any logout.
            for tag in "AB":
                self.assertTrue(attendre(lambda: not self.est_arbitre(self.referee(tag, arbitre.cookie), tag)),
                                (tag, self.compagnons[tag].journal()[-2000:]))
        sortie = self.referee("C", arbitre.cookie).post("/api/deconnexion", {}).json()
        self.assertTrue(sortie.get("ok"), sortie)
        self.assertEqual("il a été retiré du groupe" in sortie.get("avertissement", ""), retrait, sortie)
        if not retrait:
            for tag in "AB":
                self.assertTrue(attendre(lambda: self.pris(tag, "C")), tag)
        self.refuse_partout(arbitre.cookie, "AB")
        # A login made afterwards on a PC of the group still counts there.
        autre = self.connecter("A", "Autre arbitre")
        self.assertTrue(attendre(lambda: self.est_arbitre(self.referee("B", autre.cookie), "B")))

    def test_sortie_sur_le_pc_retire(self):
        self.connexion_puis_sortie_sur_c(True)

    def test_sortie_sur_le_pc_retire_temoin(self):
        self.connexion_puis_sortie_sur_c(False)
