"""One browser, two companions of a group on one host: the browser sends both the same cookie."""

import unittest

from boite_noire.groupe.changements import OutilsChangements
from boite_noire.groupe.copies import OutilsCopies
from boite_noire.groupe.groupe import SocleGroupe, attendre as attendre_que
from boite_noire.outils import Appareil, resultat_en_base

from .outils_navigateur import attendre, capturer, lancer_chromium, texte

from selenium.webdriver.common.by import By


class GroupeNavigateur(OutilsCopies, OutilsChangements, SocleGroupe):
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

    def test_copie_d_un_membre_montre_son_bandeau(self):
        """A companion started on a copy of B's folder: every page says so over its content, until its arbiter
        serves the copy on its own."""
        self.copier("B", "B2")
        racine = "http://127.0.0.1:%d" % self.membres["B2"]["port"]
        for page in ("/", "/ronde.html?t=B", "/pointage.html?t=B"):
            self.b.get(racine + page)
            attendre(self.b, lambda d: "copie du dossier d'événement de « PC-B »" in (texte(d, ".qw-copie") or ""))
            self.assertTrue(self.b.find_element(By.CSS_SELECTOR, ".qw-copie").is_displayed(), page)
        capturer(self.b, "groupe_copie_pointage")
        self.assertEqual(self.compagnons["B2"].commande("servir_copie")[0], "ok")
        self.b.refresh()
        attendre(self.b, lambda d: d.find_elements(By.CSS_SELECTOR, ".qw-copie")
                 and not d.find_element(By.CSS_SELECTOR, ".qw-copie").is_displayed())
