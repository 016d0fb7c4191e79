import sqlite3
import time
import unittest

from .outils_navigateur import AvecNavigateur, attendre, capturer, jusqu_a, texte, toucher

from selenium.webdriver.common.by import By


def pointe_en_base(fichier, ref):
    with sqlite3.connect(fichier) as base:
        return base.execute("SELECT Pointe FROM JOUEUR WHERE Ref = ?", (ref,)).fetchone()[0]


def case(ref):
    return "//button[@data-ref='%d']" % ref


class Pointage(AvecNavigateur, unittest.TestCase):
    def test_une_tape_pointe_la_seconde_depointe(self):
        """Checking in is one tap; a tap on a checked-in row, another player's included, only asks: a
        present player is not made absent (and then withdrawn with the unchecked) by a stray tap."""
        b = self.ouvrir("/pointage.html?t=A&onglet=TOUS")
        attendre(b, lambda d: len(d.find_elements(By.CSS_SELECTOR, "button.qw-pointage")) == 2 * self.planches)
        capturer(b, "pointage")
        avant = int(texte(b, "#compte").split(" / ")[0])
        toucher(b, case(2))
        attendre(b, lambda d: d.find_element(By.XPATH, case(2)).get_attribute("aria-pressed") == "true")
        self.assertTrue(jusqu_a(lambda: pointe_en_base(self.fichier, 2)))
        attendre(b, lambda d: texte(d, "#compte").startswith("%d / 8" % (avant + 1)))
        toucher(b, case(2))
        attendre(b, lambda d: "Tap again to un-check" in d.find_element(By.XPATH, case(2)).text)
        capturer(b, "pointage_confirmer")
        time.sleep(1)
        self.assertTrue(pointe_en_base(self.fichier, 2), "one tap un-checked the player")
        self.assertEqual(b.execute_script("return document.querySelector(arguments[0]).getAttribute('aria-pressed');",
                                          "button[data-ref='2']"), "true")
        toucher(b, case(2))
        self.assertTrue(jusqu_a(lambda: not pointe_en_base(self.fichier, 2)))
        attendre(b, lambda d: d.find_element(By.XPATH, case(2)).get_attribute("aria-pressed") == "false")
        self.assertNotIn("Tap again", texte(b, "button[data-ref='2']"))

    def test_onglet_pointes_ne_montre_que_les_pointes(self):
        b = self.ouvrir("/pointage.html?t=A&onglet=TOUS")
        attendre(b, lambda d: len(d.find_elements(By.CSS_SELECTOR, "button.qw-pointage")) == 2 * self.planches)
        toucher(b, case(5))
        self.assertTrue(jusqu_a(lambda: pointe_en_base(self.fichier, 5)))
        toucher(b, "//button[@aria-label='Pointés']")
        attendre(b, lambda d: [e.get_attribute("data-ref") for e in d.find_elements(By.CSS_SELECTOR, "button.qw-pointage")] == ["5"])
        self.assertIn("onglet=OK", b.current_url)


if __name__ == "__main__":
    unittest.main()
