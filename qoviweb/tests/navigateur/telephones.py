"""The rounds page as a player holds it: which side has White, a result written only on a second tap, the
referee's stored result and its change, finding one's game, how many boards a screen holds, the title on a
small phone, and the referee login after a mistyped password."""

import sqlite3
import time
import unittest

from boite_noire.outils import MOT_DE_PASSE, creer_evenement, resultat_en_base

from .outils_navigateur import (AvecNavigateur, attendre, bouton_de_table, capturer, jusqu_a, resultat_affiche,
                                saisir_comme_joueur, texte, toucher)

from selenium.webdriver.common.by import By

TITRE = "Open international de la ville de Saint-Martin-d'Hères"
TAILLES = {"390x844": (390, 844), "320x568": (320, 568)}
# Games wholly above the tab bar once the list is scrolled to table 7.
VISIBLES = """
document.querySelector("li[data-table='7']").scrollIntoView({block: 'start'});
const bas = document.getElementById('onglets').getBoundingClientRect().top;
return [...document.querySelectorAll('li.qw-partie')]
    .filter((li) => { const r = li.getBoundingClientRect(); return r.top >= -1 && r.bottom <= bas + 1; }).length;
"""


def classe(b, xpath):
    return b.find_element(By.XPATH, xpath).get_attribute("class") or ""


class Telephones(AvecNavigateur, unittest.TestCase):
    planches = 12

    @classmethod
    def creer_evenement(cls, dossier):
        evenement, fichier = creer_evenement(dossier, cls.planches)
        with sqlite3.connect(fichier) as base:
            base.execute("UPDATE INFO SET Value = ? WHERE Variable = 'Nom'", (TITRE,))
            base.execute("UPDATE JOUEUR SET Nom = 'ÉLODIE', Prenom = 'Anne' WHERE Ref = 9")
            # Names as long as a venue's longest, on board 11.
            base.execute("UPDATE JOUEUR SET Nom = 'DE LA TOUR D''AUVERGNE-LAURAGUAIS', Prenom = 'Jean-Baptiste' "
                         "WHERE Ref = 22")
            base.execute("UPDATE JOUEUR SET Nom = 'GIRARD-DELACROIX', Prenom = 'Marie-Françoise' WHERE Ref = 23")
        return evenement, fichier

    def ronde(self, taille="390x844", n=0):
        b = self.navigateur(n)
        b.set_window_size(*TAILLES[taille])
        self.ouvrir("/ronde.html?t=A&onglet=TOUS", b)
        attendre(b, lambda d: len(d.find_elements(By.CSS_SELECTOR, "li.qw-partie")) == self.planches)
        return b

    def test_couleurs_marquees(self):
        b = self.ronde()
        for table in (1, 5):
            partie = "//li[@data-table='%d']" % table
            pions = b.find_elements(By.XPATH, partie + "//span[contains(@class, 'qw-couleur')]")
            self.assertEqual([p.get_attribute("aria-label") for p in pions], ["Blancs / White", "Noirs / Black"])
        self.assertIn("JOUEUR002", b.find_element(By.XPATH, "//li[@data-table='1']//button[span[@aria-label="
                                                            "'Blancs / White']]").text)

    def test_legende_des_couleurs_et_onglets_entiers(self):
        """The marks are French initials, so "B" would read "Black" in English: a legend says which is
        which, in both languages, whole on a small phone, as are the tabs' labels."""
        b = self.ronde("320x568")
        b.execute_script("window.scrollTo(0, 0);")
        legende = b.find_element(By.ID, "cles-couleurs")
        self.assertTrue(legende.is_displayed())
        self.assertEqual(" ".join(legende.text.split()), "B = Blancs / White N = Noirs / Black")
        # Read before the boards, not laid over them.
        self.assertLessEqual(b.execute_script(
            "return arguments[0].getBoundingClientRect().bottom"
            " - document.querySelector('li.qw-partie').getBoundingClientRect().top;", legende), 0)
        coupes = b.execute_script(
            "return [...document.querySelectorAll('#cles-couleurs, #cles-couleurs > span, .qw-onglet .qw-libelle')]"
            ".filter((e) => e.scrollWidth > e.clientWidth).map((e) => e.innerText);")
        self.assertEqual(coupes, [])
        libelles = [e.text for e in b.find_elements(By.CSS_SELECTOR, ".qw-onglet .qw-libelle")]
        self.assertIn("Défilement", libelles)
        capturer(b, "ronde_legende_320x568")

    def test_classement_et_points_entiers(self):
        """Every player's rating and points whole at both sizes, long names included; the sides marked by a
        letter, since an empty white square reads as an unticked box (as on the check-in page)."""
        for taille in TAILLES:
            with self.subTest(taille):
                b = self.ronde(taille)
                coupes = b.execute_script(
                    "return [...document.querySelectorAll('.qw-detail')]"
                    ".filter((e) => e.scrollWidth > e.clientWidth || e.offsetWidth === 0).map((e) => e.innerText);")
                self.assertEqual(coupes, [])
                pions = b.execute_script(
                    "return [...document.querySelectorAll('li.qw-partie .qw-couleur')].map((e) => e.innerText);")
                self.assertEqual(set(pions), {"B", "N"})
                self.assertEqual(len(pions), 2 * self.planches)
                b.execute_script("document.querySelector(\"li[data-table='11']\").scrollIntoView({block: 'center'});")
                capturer(b, "ronde_noms_longs_" + taille)

    def test_barre_d_onglets_sur_deux_rangs_a_390(self):
        """Many table groups at 390 px (a group of two boards, then of one, as 220 boards in groups of 20 make):
        the bottom bar keeps to two rows, the groups on the second scrolling sideways, the page itself never,
        no label cut; a group chosen at the far end of the row is in view, the last game above the bar; points
        written as the editions write them."""
        b = self.navigateur()
        b.set_window_size(*TAILLES["390x844"])
        self.ouvrir("/ronde.html?t=A&onglet=TOUS", b)
        self.addCleanup(lambda: b.execute_script("localStorage.removeItem('reglage-tables_par_onglet');"))
        mesurer = """
            const page = document.documentElement, bande = document.querySelector('.qw-bande-onglets');
            const actif = document.querySelector('.qw-onglet.qw-actif').getBoundingClientRect();
            return {rangs: new Set([...document.querySelectorAll('.qw-onglet')]
                                       .map((o) => Math.round(o.getBoundingClientRect().top))).size,
                    page: page.scrollWidth - page.clientWidth,
                    defile: !!bande && bande.scrollWidth > bande.clientWidth,
                    actif_vu: actif.left >= -0.5 && actif.right <= page.clientWidth + 0.5,
                    coupes: [...document.querySelectorAll('.qw-onglet .qw-libelle')]
                        .filter((e) => e.scrollWidth > e.clientWidth).map((e) => e.innerText)};"""
        attendu = {"rangs": 2, "page": 0, "defile": True, "actif_vu": True, "coupes": []}
        for par_onglet in (2, 1):
            with self.subTest(tables_par_onglet=par_onglet):
                self.ouvrir("/ronde.html?t=A&onglet=TOUS", b)
                b.execute_script("localStorage.setItem('reglage-tables_par_onglet', '%d');" % par_onglet)
                b.refresh()
                groupes = self.planches // par_onglet
                attendre(b, lambda d: len(d.find_elements(By.CSS_SELECTOR, ".qw-onglet")) == 4 + groupes)
                self.assertEqual(b.execute_script(mesurer), attendu)
                dernier = "Tables %d-%d" % (self.planches - par_onglet + 1, self.planches)
                b.find_element(By.CSS_SELECTOR, ".qw-onglet[aria-label='%s']" % dernier).click()
                attendre(b, lambda d: len(d.find_elements(By.CSS_SELECTOR, "li.qw-partie")) == par_onglet)
                self.assertEqual(b.find_element(By.CSS_SELECTOR, ".qw-onglet.qw-actif").get_attribute("aria-label"),
                                 dernier)
                self.assertEqual(b.execute_script(mesurer), attendu)
                b.execute_script("window.scrollTo(0, document.body.scrollHeight);")
                self.assertLessEqual(b.execute_script(
                    "return document.querySelector(\"li[data-table='%d']\").getBoundingClientRect().bottom"
                    " - document.getElementById('onglets').getBoundingClientRect().top;" % self.planches), 0)
                capturer(b, "ronde_onglets_%d_par_onglet_390x844" % par_onglet)
        self.assertEqual(b.execute_script("return [4.5, 0.5, 4, 0, ''].map(qw_fiche.points);"),
                         ["4½", "½", "4", "0", ""])

    def test_une_tape_choisit_la_seconde_ecrit(self):
        for nom, taille in (("grand", "390x844"), ("petit", "320x568")):
            with self.subTest(nom):
                b = self.ronde(taille)
                table = 2 if nom == "grand" else 3
                blanc = 2 * table
                toucher(b, bouton_de_table(table, "1-0"))
                attendre(b, lambda d: "Touchez encore 1-0" in (texte(d, "li[data-table='%d']" % table) or ""))
                capturer(b, "ronde_confirmer_" + taille)
                time.sleep(1)
                self.assertEqual(resultat_en_base(self.fichier, blanc), 0, "one tap wrote the result")
                # Another button moves the choice; only its second tap writes.
                toucher(b, bouton_de_table(table, "0-1"))
                attendre(b, lambda d: "qw-a-confirmer" in classe(d, bouton_de_table(table, "0-1")))
                self.assertNotIn("qw-a-confirmer", classe(b, bouton_de_table(table, "1-0")))
                toucher(b, bouton_de_table(table, "0-1"))
                self.assertTrue(jusqu_a(lambda: resultat_en_base(self.fichier, blanc) == 1))
                attendre(b, lambda d: resultat_affiche(d, table) == "0-1")

    def test_le_choix_s_oublie(self):
        b = self.ronde()
        toucher(b, bouton_de_table(4, "1-0"))
        attendre(b, lambda d: "qw-a-confirmer" in classe(d, bouton_de_table(4, "1-0")))
        attendre(b, lambda d: "qw-a-confirmer" not in classe(d, bouton_de_table(4, "1-0")))
        toucher(b, bouton_de_table(4, "1-0"))  # a first tap again, not a confirmation
        time.sleep(1)
        self.assertEqual(resultat_en_base(self.fichier, 8), 0)

    def test_arbitre_voit_le_resultat_et_confirme_un_changement(self):
        b = self.navigateur(1)
        b.set_window_size(*TAILLES["390x844"])
        self.ouvrir("/", b)
        attendre(b, lambda d: d.find_element(By.ID, "connexion").is_displayed())
        # A mistyped password, then the right one: the refusal does not stay on screen.
        b.find_element(By.ID, "mot_de_passe").send_keys("faux")
        b.find_element(By.CSS_SELECTOR, "#connexion button").click()
        attendre(b, lambda d: d.find_element(By.CSS_SELECTOR, ".qw-erreur").is_displayed())
        champ = b.find_element(By.ID, "mot_de_passe")
        champ.clear()
        champ.send_keys(MOT_DE_PASSE)
        b.find_element(By.CSS_SELECTOR, "#connexion button").click()
        attendre(b, lambda d: d.find_element(By.ID, "connecte").is_displayed())
        self.assertFalse(b.find_element(By.CSS_SELECTOR, ".qw-erreur").is_displayed())

        self.ouvrir("/ronde.html?t=A&onglet=TOUS", b)
        toucher(b, bouton_de_table(6, "1-0"))  # the referee writes at the first tap
        self.assertTrue(jusqu_a(lambda: resultat_en_base(self.fichier, 12) == 3))
        attendre(b, lambda d: "qw-stocke" in classe(d, bouton_de_table(6, "1-0")))
        capturer(b, "ronde_arbitre_resultat_stocke")
        for accepter, attendu in ((False, 3), (True, 1)):
            toucher(b, bouton_de_table(6, "0-1"))
            alerte = attendre(b, lambda d: d.switch_to.alert)
            self.assertIn("remplacer 1-0 par 0-1", alerte.text)
            alerte.accept() if accepter else alerte.dismiss()
            self.assertTrue(jusqu_a(lambda: resultat_en_base(self.fichier, 12) == attendu), accepter)

    def test_chercher_son_nom_et_garder_sa_partie(self):
        b = self.ronde()
        b.find_element(By.ID, "filtre").send_keys("elodie")
        attendre(b, lambda d: len(d.find_elements(By.CSS_SELECTOR, "li.qw-partie")) == 1)
        self.assertEqual(b.find_element(By.CSS_SELECTOR, "li.qw-partie").get_attribute("data-table"), "4")
        capturer(b, "ronde_recherche")
        toucher(b, "//li[@data-table='4']//button[contains(., 'ÉLODIE')]")
        attendre(b, lambda d: d.find_elements(By.CSS_SELECTOR, ".qw-moi"))
        b.refresh()
        attendre(b, lambda d: len(d.find_elements(By.CSS_SELECTOR, "li.qw-partie")) == self.planches)
        premiere = b.find_element(By.CSS_SELECTOR, "li.qw-partie")
        self.assertEqual(premiere.get_attribute("data-table"), "4")
        self.assertIn("qw-ma-partie", premiere.get_attribute("class"))
        capturer(b, "ronde_ma_partie")
        toucher(b, "//li[@data-table='4']//button[contains(., 'ÉLODIE')]")  # unmarked
        attendre(b, lambda d: d.find_element(By.CSS_SELECTOR, "li.qw-partie").get_attribute("data-table") == "1")

    def test_plusieurs_tables_par_ecran_et_titre_entier(self):
        # Scrolled to the games, with their entry buttons, as a player reads them.
        for taille, tables in (("390x844", 4), ("320x568", 2)):
            with self.subTest(taille):
                b = self.ronde(taille)
                # Read again if a refresh redraws the list under the count.
                entieres = attendre(b, lambda d: d.execute_script(VISIBLES) >= tables and d.execute_script(VISIBLES),
                                    message="%s : moins de %d tables entières à l'écran" % (taille, tables))
                capturer(b, "ronde_telephone_" + taille)
                b.execute_script("window.scrollTo(0, 0);")
                titre = b.find_element(By.ID, "titre")
                self.assertIn("Hères", titre.text)
                self.assertLessEqual(b.execute_script(
                    "const t = arguments[0];"
                    "return Math.max(t.scrollHeight - t.clientHeight, t.scrollWidth - t.clientWidth);", titre), 1)
                capturer(b, "ronde_titre_" + taille)


if __name__ == "__main__":
    unittest.main()
