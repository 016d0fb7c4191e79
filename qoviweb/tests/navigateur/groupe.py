"""One browser, two companions of a group on one host: the browser sends both the same cookie."""

import unittest

from boite_noire.groupe.groupe import SocleGroupe, attendre as attendre_que
from boite_noire.outils import Appareil, resultat_en_base

from .outils_navigateur import attendre, capturer, lancer_chromium

from selenium.webdriver.common.by import By


class GroupeNavigateur(SocleGroupe):
    def setUp(self):
        super().setUp()
        self.demarrer("AB")
        self.former("AB")
        self.b = lancer_chromium()
        self.addCleanup(self.b.quit)

    def accueil(self, tag):
        self.b.get("http://127.0.0.1:%d/" % self.membres[tag]["port"])
        attendre(self.b, lambda d: d.find_element(By.ID, "connexion").is_displayed()
                 or d.find_element(By.ID, "connecte").is_displayed())

    def connecte(self, tag):
        self.accueil(tag)
        return self.b.find_element(By.ID, "connecte").is_displayed()

    def test_deconnexion_sur_l_autre_compagnon(self):
        """The referee logs in on A's page and out on B's: back on A's page he is no referee, and his F-F
        there is refused."""
        self.accueil("A")
        self.b.find_element(By.ID, "mot_de_passe").send_keys("secret")
        self.b.find_element(By.CSS_SELECTOR, "#connexion button").click()
        attendre(self.b, lambda d: d.find_element(By.ID, "connecte").is_displayed())
        self.assertTrue(attendre_que(lambda: self.connecte("B")))
        self.b.find_element(By.ID, "deconnexion").click()
        attendre(self.b, lambda d: d.find_element(By.ID, "connexion").is_displayed())
        self.assertTrue(attendre_que(lambda: not self.connecte("A")))
        capturer(self.b, "groupe_deconnecte_ailleurs")
        appareil = Appareil(self.membres["A"]["port"])
        appareil.cookie = self.b.get_cookie("kuuid")["value"]
        ff = appareil.post("/api/resultat", {"tag": "A", "ronde": 1, "blanc": 2, "noir": 3, "res": "F-F"})
        self.assertNotEqual(ff.statut, 200, ff.corps)
        self.assertEqual(resultat_en_base(self.membres["A"]["fichier"], 2), 0)
