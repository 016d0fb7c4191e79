import sqlite3
import unittest

from boite_noire.outils import MOT_DE_PASSE, journal_des_saisies, resultat_en_base

from .outils_navigateur import (AvecNavigateur, attendre, bouton_de_table, capturer, jusqu_a,
                                resultat_affiche, saisir_comme_joueur, texte, toucher)

from selenium.webdriver.common.by import By

PARTIES = "li.qw-partie"


def statut_ronde(fichier, ref, ronde):
    with sqlite3.connect(fichier) as base:
        return base.execute("SELECT Rd%02dCl FROM JOUEUR WHERE Ref = ?" % ronde, (ref,)).fetchone()[0]


class Rondes(AvecNavigateur, unittest.TestCase):
    def ouvrir_ronde(self, n=0):
        b = self.ouvrir("/ronde.html?t=A&onglet=TOUS", self.navigateur(n))
        attendre(b, lambda d: len(d.find_elements(By.CSS_SELECTOR, PARTIES)) == self.planches)
        return b

    def test_une_saisie_ecrit_le_fichier_et_gagne_l_autre_navigateur(self):
        joueur, autre = self.ouvrir_ronde(0), self.ouvrir_ronde(1)
        self.assertEqual(resultat_affiche(autre, 1), "–")
        self.assertIn("Ronde 1 / 7", texte(joueur, "#ronde"))
        self.assertIn("JOUEUR002 Prénom", texte(joueur, "li[data-table='1']"))
        capturer(joueur, "ronde")
        saisir_comme_joueur(joueur, 1, "1-0")
        attendre(autre, lambda d: resultat_affiche(d, 1) == "1-0",
                 message="le résultat n'est pas arrivé sur l'autre navigateur en 3 s")
        self.assertTrue(jusqu_a(lambda: resultat_en_base(self.fichier, 2) == 3))
        self.assertEqual(resultat_en_base(self.fichier, 3), 1)
        # A player's device offers no entry once the game has its result.
        self.assertEqual(autre.find_elements(By.CSS_SELECTOR, "li[data-table='1'] .qw-boutons button"), [])

    def test_arbitre_connecte_saisit_un_forfait(self):
        # A browser of its own: its referee cookie must not reach the players' pages.
        b = self.ouvrir("/", self.navigateur(2))
        attendre(b, lambda d: d.find_element(By.ID, "connexion").is_displayed())
        capturer(b, "accueil")
        b.find_element(By.ID, "mot_de_passe").send_keys(MOT_DE_PASSE)
        b.find_element(By.CSS_SELECTOR, "#connexion button").click()
        attendre(b, lambda d: d.find_element(By.ID, "connecte").is_displayed())
        self.ouvrir("/ronde.html?t=A", b)
        attendre(b, lambda d: len(d.find_elements(By.XPATH, "//li[@data-table='3']//button[.='1-F']")) == 1)
        capturer(b, "ronde_arbitre")
        toucher(b, bouton_de_table(3, "1-F"))
        attendre(b, lambda d: resultat_affiche(d, 3) == "1-F")
        self.assertEqual(resultat_en_base(self.fichier, 6), 6)
        self.assertTrue(any("1-F" in l for l in journal_des_saisies(self.fichier)))
        # The referee's player sheet: an absence announced for the next round.
        self.ouvrir("/pointage.html?t=A", b)
        toucher(b, "//li[.//button[@data-ref='4']]//button[@aria-label='Fiche']")
        absent = "//div[@class='qw-fiche']//tr[td[1]='2']//button[.='Absent']"
        toucher(b, absent)
        attendre(b, lambda d: "qw-actif" in d.find_element(By.XPATH, absent).get_attribute("class"))
        capturer(b, "fiche")
        self.assertEqual(statut_ronde(self.fichier, 4, 2), "F")

    def test_un_joueur_ne_voit_pas_les_forfaits(self):
        b = self.ouvrir_ronde()
        self.assertEqual(b.find_elements(By.XPATH, "//li[@data-table='4']//button[.='1-F']"), [])
        self.assertEqual(len(b.find_elements(By.CSS_SELECTOR, "li[data-table='4'] .qw-boutons button")), 3)

    def test_ecran_de_salle_par_groupes_sans_saisie(self):
        b = self.ouvrir("/")
        b.execute_script("localStorage.setItem('reglage-tables_par_onglet', '2');")
        try:
            self.ouvrir("/ronde.html?t=A&onglet=DEFIL", b)
            attendre(b, lambda d: len(d.find_elements(By.CSS_SELECTOR, PARTIES)) == 2)
            self.assertEqual(b.find_elements(By.CSS_SELECTOR, "li.qw-partie button"), [])
            capturer(b, "ronde_salle")
        finally:
            b.execute_script("localStorage.clear();")


if __name__ == "__main__":
    unittest.main()
