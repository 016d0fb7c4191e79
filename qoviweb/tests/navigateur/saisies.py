import json
import os
import sqlite3
import subprocess
import threading
import time
import unittest

from boite_noire.outils import (Appareil, DELAI, MOT_DE_PASSE, creer_evenement, journal_des_saisies,
                               resultat_en_base)

from .outils_navigateur import (AutreServeur, AvecNavigateur, attendre, bouton_de_table, capturer, jusqu_a,
                                resultat_affiche, saisir_comme_joueur, texte, toucher)

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.by import By

# The longest another program may hold the file in these tests: a bound, not a timing. Each test releases
# the lock itself once it has seen what it checks, so a slow machine never frees the file too early.
VERROU_MAX = 120.0


def pointe_en_base(fichier, ref):
    with sqlite3.connect(fichier) as base:
        return base.execute("SELECT Pointe FROM JOUEUR WHERE Ref = ?", (ref,)).fetchone()[0]


def verrouiller(fichier, pris, libere):
    """Another program holding the tournament file: an exclusive SQLite lock until `libere` is set."""
    base = sqlite3.connect(fichier, timeout=DELAI, isolation_level=None)
    base.execute("BEGIN EXCLUSIVE")
    pris.set()
    libere.wait(VERROU_MAX)
    base.execute("COMMIT")
    base.close()


# Counts the page's WebSocket connections once open, so that a test writes only once the page can be told.
COMPTER_SOCKETS = """
(() => {
  const Natif = window.WebSocket;
  window.sockets_ouverts = 0;
  window.WebSocket = function (...args) {
    const s = new Natif(...args);
    s.addEventListener('open', () => window.sockets_ouverts++);
    return s;
  };
  window.WebSocket.prototype = Natif.prototype;
})();
"""


def socket_ouvert(b):
    return b.execute_script("return window.sockets_ouverts || 0;") > 0


def en_attente(b):
    return json.loads(b.execute_script("return localStorage.getItem('saisies-en-attente') || '[]';"))


class SaisieEnAttente(AvecNavigateur, unittest.TestCase):
    def test_fichier_verrouille_la_saisie_attend_puis_part_une_fois(self):
        b = self.ouvrir("/ronde.html?t=A&onglet=TOUS")
        attendre(b, lambda d: len(d.find_elements(By.CSS_SELECTOR, "li.qw-partie")) == self.planches)
        pris, libere = threading.Event(), threading.Event()
        verrou = threading.Thread(target=verrouiller, args=(self.fichier, pris, libere))
        verrou.start()
        try:
            self.assertTrue(pris.wait(DELAI))
            saisir_comme_joueur(b, 2, "0-1")
            attendre(b, lambda d: "en attente" in (texte(d, "li[data-table='2'] .qw-resultat") or ""))
            capturer(b, "ronde_en_attente")
            self.assertEqual([s["corps"]["res"] for s in en_attente(b)], ["0-1"])
            # Still pending after a few more tries while the file is held: each was answered 503 "reessayer".
            time.sleep(3)
            self.assertIn("en attente", texte(b, "li[data-table='2'] .qw-resultat"))
        finally:
            libere.set()
            verrou.join()
        attendre(b, lambda d: resultat_affiche(d, 2) == "0-1")
        self.assertEqual(en_attente(b), [])
        self.assertEqual(resultat_en_base(self.fichier, 4), 1)
        self.assertEqual(resultat_en_base(self.fichier, 5), 3)
        # Written once: one line in the entry journal, and nothing more goes out afterwards.
        time.sleep(2)
        self.assertEqual(len(journal_des_saisies(self.fichier)), 1, journal_des_saisies(self.fichier))
        self.assertEqual(self.serveur.journal("0-1").count("0-1"), 1, self.serveur.journal())

    def test_saisie_laissee_par_une_page_rechargee_repart(self):
        b = self.ouvrir("/ronde.html?t=A&onglet=TOUS")
        attendre(b, lambda d: len(d.find_elements(By.CSS_SELECTOR, "li.qw-partie")) == self.planches)
        # A page closed while its entry waited: the next page of the device sends it.
        entree = {"id": "x", "cle": "res:A:1:8:9", "chemin": "/api/resultat", "instance": "partie", "vu": 0,
                  "corps": {"tag": "A", "ronde": 1, "table": 4, "blanc": 8, "noir": 9, "res": "X-X"}}
        b.execute_script("localStorage.setItem('saisies-en-attente', JSON.stringify([arguments[0]]));", entree)
        b.refresh()
        attendre(b, lambda d: resultat_affiche(d, 4) == "½-½")
        self.assertEqual(resultat_en_base(self.fichier, 8), 2)
        self.assertEqual(en_attente(b), [])

    def test_saisies_laissees_qui_ne_doivent_pas_repartir(self):
        b = self.ouvrir("/ronde.html?t=A&onglet=TOUS")
        attendre(b, lambda d: len(d.find_elements(By.CSS_SELECTOR, "li.qw-partie")) == self.planches)
        partie = {"instance": "partie", "vu": 0, "corps": {"tag": "A", "ronde": 1, "table": 4, "blanc": 8, "noir": 9}}
        avant = journal_des_saisies(self.fichier)
        with AutreServeur() as ailleurs:
            cas = [
                # Left by a page that went before its swap was answered: it may have been written.
                ("permutation sans réponse", dict(partie, id="p", cle="perm:A:1:8:9", chemin="/api/permuter",
                                                  rejouable=False), "Réponse perdue"),
                # Local storage is the device's: entries go to the companion's API only.
                ("vers un autre serveur", dict(partie, id="h", cle="res:A:1:8:9",
                                               chemin="//127.0.0.1:%d/api/resultat" % ailleurs.port), None),
            ]
            for nom, entree, alerte in cas:
                with self.subTest(nom):
                    b.execute_script("localStorage.setItem('saisies-en-attente', JSON.stringify([arguments[0]]));",
                                     entree)
                    b.refresh()
                    attendre(b, lambda d: len(d.find_elements(By.CSS_SELECTOR, "li.qw-partie")) == self.planches)
                    attendre(b, lambda d: en_attente(d) == [])
                    if alerte:
                        attendre(b, lambda d: alerte in (texte(d, ".qw-erreur") or ""))
                    time.sleep(1)
                    self.assertEqual(journal_des_saisies(self.fichier), avant)
            self.assertEqual(ailleurs.appels(), 0)


if __name__ == "__main__":
    unittest.main()


class TournoiVerrouille(AvecNavigateur, unittest.TestCase):
    """Two tournaments: another program holding A must not stop B's pages."""

    @classmethod
    def creer_evenement(cls, dossier):
        chemin, fichier = creer_evenement(dossier, cls.planches, tag="A")
        cls.fichier_b = creer_evenement(dossier, cls.planches, tag="B")[1]
        with open(chemin, "w", encoding="utf-8") as f:
            f.write("[event]\nname = Open de test\ntournois = [\n    - A;A.dade;;_;1\n    - B;B.dade;;_;2\n]\n")
        return chemin, fichier

    def test_a_verrouille_les_pages_de_b_marchent(self):
        ronde = self.ouvrir("/ronde.html?t=B&onglet=TOUS", self.navigateur(0))
        attendre(ronde, lambda d: len(d.find_elements(By.CSS_SELECTOR, "li.qw-partie")) == self.planches)
        pris, libere = threading.Event(), threading.Event()
        verrou = threading.Thread(target=verrouiller, args=(self.fichier, pris, libere))
        verrou.start()
        try:
            self.assertTrue(pris.wait(DELAI))
            debut = time.monotonic()
            self.ouvrir("/ronde.html?t=B&onglet=TOUS", ronde)
            attendre(ronde, lambda d: len(d.find_elements(By.CSS_SELECTOR, "li.qw-partie")) == self.planches)
            saisir_comme_joueur(ronde, 1, "1-0")
            self.assertTrue(jusqu_a(lambda: resultat_en_base(self.fichier_b, 2) == 3))
            attendre(ronde, lambda d: resultat_affiche(d, 1) == "1-0")
            capturer(ronde, "ronde_b_pendant_verrou_a")
            pointage = self.ouvrir("/pointage.html?t=B&onglet=TOUS", self.navigateur(1))
            attendre(pointage, lambda d: len(d.find_elements(By.CSS_SELECTOR, "button.qw-pointage")) == 2 * self.planches)
            toucher(pointage, "//button[@data-ref='3']")
            self.assertTrue(jusqu_a(lambda: pointe_en_base(self.fichier_b, 3)))
            attendre(pointage, lambda d: d.find_element(By.XPATH, "//button[@data-ref='3']").get_attribute("aria-pressed") == "true")
            capturer(pointage, "pointage_b_pendant_verrou_a")
            # A is still held: B's pages never waited for it (a wait would have lasted until the bound).
            self.assertTrue(verrou.is_alive(), "A was free again before B's pages were checked")
            self.assertLess(time.monotonic() - debut, VERROU_MAX)
        finally:
            libere.set()
            verrou.join()
        # A is served again once free: a page asked for once the companion has seen the lock gone.
        fin = time.monotonic() + DELAI
        while True:
            self.ouvrir("/ronde.html?t=A&onglet=TOUS", ronde)
            try:
                attendre(ronde, lambda d: len(d.find_elements(By.CSS_SELECTOR, "li.qw-partie")) == self.planches,
                         delai=5)
                break
            except TimeoutException:
                if time.monotonic() > fin:
                    raise


class JournalImpossible(AvecNavigateur, unittest.TestCase):
    """A result written to the file whose journal line cannot be: the page that wrote it says so."""

    @classmethod
    def creer_evenement(cls, dossier):
        evenement = creer_evenement(dossier, cls.planches)
        cls.out = os.path.join(dossier, "out")
        os.makedirs(cls.out, exist_ok=True)
        # Read-only even for root: a read-only file system mounted over out/.
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "ro,size=1m", "tmpfs", cls.out],
                          capture_output=True).returncode != 0:
            raise unittest.SkipTest("mount refused: a read-only out/ cannot be made here")
        return evenement

    @classmethod
    def tearDownClass(cls):
        subprocess.run(["umount", cls.out], capture_output=True)
        super().tearDownClass()

    def avertissements(self, b):
        return b.execute_script("return [...document.querySelectorAll('.qw-avertissement:not([hidden]) "
                                ".qw-message')].map((e) => e.innerText);")

    def test_arbitre_et_joueur_avertis_une_fois_par_resultat(self):
        arbitre = self.ouvrir("/", self.navigateur(1))
        attendre(arbitre, lambda d: d.find_element(By.ID, "connexion").is_displayed())
        arbitre.find_element(By.ID, "mot_de_passe").send_keys(MOT_DE_PASSE)
        arbitre.find_element(By.CSS_SELECTOR, "#connexion button").click()
        attendre(arbitre, lambda d: d.find_element(By.ID, "connecte").is_displayed())
        self.ouvrir("/ronde.html?t=A&onglet=TOUS", arbitre)
        joueur = self.ouvrir("/ronde.html?t=A&onglet=TOUS", self.navigateur(0))
        for b in (arbitre, joueur):
            attendre(b, lambda d: len(d.find_elements(By.CSS_SELECTOR, "li.qw-partie")) == self.planches)
        cas = [
            (arbitre, lambda: toucher(arbitre, bouton_de_table(1, "1-0")), 2, 3,
             "JOUEUR002 Prénom - JOUEUR003 Prénom : (vide) -> 1-0"),
            (joueur, lambda: saisir_comme_joueur(joueur, 2, "0-1"), 4, 1,
             "JOUEUR004 Prénom - JOUEUR005 Prénom : (vide) -> 0-1"),
        ]
        for b, saisir, blanc, code, ligne in cas:
            with self.subTest(ligne):
                saisir()
                attendre(b, lambda d: len(self.avertissements(d)) == 1)
                avertissement = self.avertissements(b)[0]
                self.assertIn("Journal des saisies de A impossible", avertissement)
                self.assertIn(ligne, avertissement)
                self.assertTrue(jusqu_a(lambda: resultat_en_base(self.fichier, blanc) == code))
                # Said once: the refreshes that follow the write bring no second copy.
                time.sleep(2)
                self.assertEqual(len(self.avertissements(b)), 1)
                capturer(b, "avertissement_journal")
                toucher(b, "//div[contains(@class, 'qw-avertissement')]")
                attendre(b, lambda d: self.avertissements(d) == [])
        self.assertEqual(journal_des_saisies(self.fichier), [])

    def test_page_d_arbitre_ouverte_avertie_de_la_saisie_d_un_joueur(self):
        arbitre, autre_joueur = self.navigateur(2), self.navigateur(3)
        for b in (arbitre, autre_joueur):
            b.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COMPTER_SOCKETS})
        self.ouvrir("/", arbitre)
        attendre(arbitre, lambda d: d.find_element(By.ID, "connexion").is_displayed())
        arbitre.find_element(By.ID, "mot_de_passe").send_keys(MOT_DE_PASSE)
        arbitre.find_element(By.CSS_SELECTOR, "#connexion button").click()
        attendre(arbitre, lambda d: d.find_element(By.ID, "connecte").is_displayed())
        for b in (arbitre, autre_joueur):
            self.ouvrir("/ronde.html?t=A&onglet=TOUS", b)
            attendre(b, lambda d: len(d.find_elements(By.CSS_SELECTOR, "li.qw-partie")) == self.planches)
            attendre(b, socket_ouvert)
        # A player's phone writes; the referee's page, open and idle, is told.
        r = Appareil(self.serveur.port, "Table 3").post(
            "/api/resultat", {"tag": "A", "ronde": 1, "table": 3, "blanc": 6, "noir": 7, "res": "1-0"})
        self.assertEqual(r.statut, 200, r.corps)
        self.assertIn("avertissement", r.json())
        ligne = "JOUEUR006 Prénom - JOUEUR007 Prénom : (vide) -> 1-0"
        attendre(arbitre, lambda d: len(self.avertissements(d)) == 1)
        self.assertIn("Journal des saisies de A impossible", self.avertissements(arbitre)[0])
        self.assertIn(ligne, self.avertissements(arbitre)[0])
        # The other player's phone got the round's notice (it shows the result), not the warning.
        attendre(autre_joueur, lambda d: resultat_affiche(d, 3) == "1-0")
        time.sleep(2)
        self.assertEqual(len(self.avertissements(arbitre)), 1)
        self.assertEqual(self.avertissements(autre_joueur), [])
        capturer(arbitre, "avertissement_journal_arbitre")
        self.assertEqual(journal_des_saisies(self.fichier), [])
