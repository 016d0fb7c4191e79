"""Headless Chromium at phone size on the real server, and page captures."""

import os
import shutil
import socket
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.common.exceptions import StaleElementReferenceException
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from boite_noire.outils import DELAI, Serveur, creer_evenement

CHROMEDRIVER = os.environ.get("QOVIWEB_CHROMEDRIVER", "/usr/bin/chromedriver")
CAPTURES = os.environ.get("QOVIWEB_CAPTURES") or os.path.join(tempfile.gettempdir(), "qoviweb_captures")


def lancer_chromium():
    options = webdriver.ChromeOptions()
    for drapeau in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--window-size=390,844"):
        options.add_argument(drapeau)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)


class AutreServeur:
    """A port on loopback that counts the connections a page makes to it: another origin, where
    nothing of the companion's must go."""

    def __enter__(self):
        self.prise = socket.create_server(("127.0.0.1", 0))
        self.prise.setblocking(False)
        self.port = self.prise.getsockname()[1]
        self.connexions = 0
        return self

    def appels(self):
        while True:
            try:
                self.prise.accept()[0].close()
            except BlockingIOError:
                return self.connexions
            self.connexions += 1

    def __exit__(self, *exc):
        self.prise.close()


def capturer(b, nom):
    os.makedirs(CAPTURES, exist_ok=True)
    chemin = os.path.join(CAPTURES, nom + ".png")
    b.save_screenshot(chemin)
    print("capture :", chemin)
    return chemin


def attendre(b, condition, delai=None, message=""):
    """Waits for a condition on the page, `DELAI` seconds unless told; a redraw under the condition's feet is
    read again."""
    attente = WebDriverWait(b, DELAI if delai is None else delai, poll_frequency=0.05, ignored_exceptions=[StaleElementReferenceException])
    return attente.until(lambda d: condition(d), message)


def jusqu_a(condition, delai=None, pas=0.05):
    """Polls a condition outside the browser (the tournament file), `DELAI` seconds unless told."""
    fin = time.monotonic() + (DELAI if delai is None else delai)
    while True:
        valeur = condition()
        if valeur or time.monotonic() > fin:
            return valeur
        time.sleep(pas)


def texte(b, css):
    """The rendered text of the first match, read in one step: the pages redraw at every refresh."""
    return b.execute_script("const e = document.querySelector(arguments[0]); return e ? e.innerText : null;", css)


def toucher(b, xpath):
    """A tap as a thumb does it, once the element is drawn, brought clear of the bottom tab bar; a
    redraw between finding and tapping is tried again."""
    for essai in range(3):
        try:
            element = attendre(b, lambda d: d.find_element(By.XPATH, xpath))
            b.execute_script("arguments[0].scrollIntoView({block: 'center'});", element)
            element.click()
            return
        except StaleElementReferenceException:
            if essai == 2:
                raise


def bouton_de_table(table, libelle):
    return "//li[@data-table='%s']//button[normalize-space()='%s']" % (table, libelle)


def saisir_comme_joueur(b, table, libelle):
    """A player's entry: a first tap chooses the result, a second on the same button writes it."""
    toucher(b, bouton_de_table(table, libelle))
    attendre(b, lambda d: "qw-a-confirmer" in d.find_element(By.XPATH, bouton_de_table(table, libelle))
             .get_attribute("class"))
    toucher(b, bouton_de_table(table, libelle))


def resultat_affiche(b, table):
    return texte(b, "li[data-table='%s'] .qw-resultat" % table)


class AvecNavigateur:
    """Mixin of test cases: one event and one server per class, browsers started on demand."""

    programme = Serveur
    planches = 4

    @classmethod
    def setUpClass(cls):
        cls.dossier = tempfile.mkdtemp(prefix="qoviweb_nav_")
        appdata = os.path.join(cls.dossier, "appdata")
        os.makedirs(appdata)
        cls.evenement, cls.fichier = cls.creer_evenement(os.path.join(cls.dossier, "ev"))
        cls.serveur = cls.programme(cls.evenement, appdata)
        cls.navigateurs = []

    @classmethod
    def creer_evenement(cls, dossier):
        return creer_evenement(dossier, cls.planches)

    @classmethod
    def tearDownClass(cls):
        for b in cls.navigateurs:
            b.quit()
        cls.serveur.arreter()
        shutil.rmtree(cls.dossier, ignore_errors=True)

    def tearDown(self):
        # A script error of a page fails the test; refused requests (404, 503) are the tests' own, and
        # so are the scripts of sent documents that their sandbox stops.
        attendues = ("Failed to load resource", "Blocked script execution")
        for b in self.navigateurs:
            erreurs = [e["message"] for e in b.get_log("browser")
                       if e["level"] == "SEVERE" and not any(a in e["message"] for a in attendues)]
            self.assertEqual(erreurs, [])

    @classmethod
    def navigateur(cls, n=0):
        """The class's n-th browser, started on first use: a start costs seconds, a page does not."""
        while len(cls.navigateurs) <= n:
            cls.navigateurs.append(lancer_chromium())
        return cls.navigateurs[n]

    @classmethod
    def ouvrir(cls, chemin, b=None):
        b = b or cls.navigateur(0)
        b.get("http://127.0.0.1:%d%s" % (cls.serveur.port, chemin))
        return b
