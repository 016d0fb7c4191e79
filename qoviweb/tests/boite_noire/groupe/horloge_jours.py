"""A PC whose clock runs days ahead of the group's: a referee login made on another PC ends with that PC's day,
already over on this one's clock, so it is not honoured here and the log says so rather than that he is
connected, whether the login's token reached it or it took the login from the group's list, stopped when the
login was made; the group tab says which clock is off. Beside its control: the clocks agree."""

import json

from .groupe import SocleGroupe, attendre
from .sorties import OutilsSorties

JOURS = 2 * 86400


class HorlogeEnAvanceDeJours(OutilsSorties, SocleGroupe):
    def setUp(self):
        super().setUp()
        self.demarrer("ABC")
        self.former("ABC")

    def etat(self, tag):
        return json.loads(self.compagnons[tag].commande("etat")[0][3:])

    def connexion_sur_a(self, avance, c_arrete=False):
        if avance:
            self.assertEqual(self.compagnons["C"].commande("horloge", str(avance))[0], "ok")
            self.assertTrue(attendre(lambda: "L'horloge de ce PC a 2 jours d'avance" in self.etat("C")["horloge"]),
                            (self.etat("C")["horloge"], self.compagnons["C"].journal()[-2000:]))
            self.assertTrue(attendre(lambda: "L'horloge de PC-C a 2 jours d'avance" in self.etat("A")["horloge"]),
                            self.etat("A")["horloge"])
        else:
            self.assertEqual(self.etat("C")["horloge"], "")
        c = self.compagnons["C"]
        pause = self.pause("C")
        if c_arrete:
            # Known unreachable on A before the login: no token goes to it, only the group's list holds it.
            pause.__enter__()
            self.compagnons["A"].journal("Groupe : PC-C injoignable")
            self.assertIn("Groupe : PC-C injoignable", self.compagnons["A"].journal())
        arbitre = self.connecter("A")
        self.assertTrue(attendre(lambda: self.est_arbitre(self.referee("B", arbitre.cookie), "B")))
        if c_arrete:
            pause.__exit__()
        if avance:
            self.assertTrue(attendre(lambda: "connexion arbitre faite sur PC-A non reprise ici" in c.journal()),
                            c.journal()[-3000:])
            self.assertNotIn("comme arbitre (par PC-A)", c.journal())
            if c_arrete:  # said by the list's door: no token reached it
                dites = [l for l in c.journal().splitlines() if "non reprise ici" in l]
                self.assertTrue(all("Groupe : connexion arbitre" in l for l in dites), dites)
            self.assertFalse(self.est_arbitre(self.referee("C", arbitre.cookie), "C"))
        else:
            self.assertTrue(attendre(lambda: self.est_arbitre(self.referee("C", arbitre.cookie), "C")))
            self.assertIn("connecté comme arbitre (par PC-A)", c.journal())

    def test_horloge_en_avance_de_jours(self):
        self.connexion_sur_a(JOURS)

    def test_horloge_en_avance_de_jours_connexion_prise_dans_la_liste(self):
        self.connexion_sur_a(JOURS, c_arrete=True)

    def test_horloge_en_avance_de_jours_temoin(self):
        self.connexion_sur_a(0)
