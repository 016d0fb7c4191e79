import json
import os
import re
import shutil
import struct
import time
import unittest
import zlib
from datetime import datetime

from boite_noire.outils import Pilote, creer_evenement

from .outils_navigateur import AutreServeur, AvecNavigateur, attendre, capturer, texte

from selenium.webdriver.common.by import By


def png(chemin, largeur, hauteur, couleur):
    """A plain PNG of one colour, written without an image library."""
    def morceau(genre, donnees):
        return struct.pack(">I", len(donnees)) + genre + donnees + struct.pack(">I", zlib.crc32(genre + donnees))
    ligne = b"\x00" + bytes(couleur) * largeur
    with open(chemin, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(morceau(b"IHDR", struct.pack(">IIBBBBB", largeur, hauteur, 8, 2, 0, 0, 0)))
        f.write(morceau(b"IDAT", zlib.compress(ligne * hauteur)))
        f.write(morceau(b"IEND", b""))


class Pages(AvecNavigateur, unittest.TestCase):
    """Pages whose content comes from the window's actions: pause, clock, documents, albums, orders."""

    programme = Pilote

    @classmethod
    def creer_evenement(cls, dossier):
        """Two tournaments, so that pausing one leaves the server running."""
        creer_evenement(dossier, 1, tag="B")
        evenement, fichier = creer_evenement(dossier, cls.planches, tag="A")
        with open(evenement, "w", encoding="utf-8") as f:
            f.write("[event]\nname = Open de test\ntournois = [\n    - A;A.dade;;_;1\n    - B;B.dade;;_;2\n]\n")
        return evenement, fichier

    def tearDown(self):
        self.serveur.ordre("pause")
        super().tearDown()

    def test_tournoi_en_pause_montre_l_ecran_de_pause(self):
        self.serveur.ordre("pause", "A")
        b = self.ouvrir("/")
        attendre(b, lambda d: "en pause" in (texte(d, "#tournois") or ""))
        self.ouvrir("/ronde.html?t=A", b)
        attendre(b, lambda d: d.find_element(By.CSS_SELECTOR, ".qw-ecran-pause").is_displayed())
        self.assertEqual(texte(b, ".qw-ecran-pause .qw-message"),
                         "Tournoi A en pause : réessayez plus tard. / Tournament A paused: try again later.")
        capturer(b, "pause")
        self.serveur.ordre("pause")
        b.refresh()
        attendre(b, lambda d: len(d.find_elements(By.CSS_SELECTOR, "li.qw-partie")) == self.planches)
        self.assertFalse(b.find_element(By.CSS_SELECTOR, ".qw-ecran-pause").is_displayed())

    def test_horloge_montre_l_heure_du_groupe(self):
        b = self.ouvrir("/horloge.html")
        attendre(b, lambda d: re.fullmatch(r"\d\d:\d\d:\d\d", texte(d, "#heure") or ""))
        # Without a group the group clock is this PC's clock.
        lue = datetime.strptime(texte(b, "#heure"), "%H:%M:%S").time()
        maintenant = datetime.now()
        ecart = abs((maintenant - datetime.combine(maintenant.date(), lue)).total_seconds())
        self.assertLess(min(ecart, 86400 - ecart), 3)
        self.assertEqual(texte(b, "#evenement"), "Open de test")
        capturer(b, "horloge")

    def test_document_texte_envoye_par_l_arbitre(self):
        adresse = self.serveur.ordre("texte", "Avis", "Bonjour la salle <b>ronde 2</b> à 14 h")
        b = self.ouvrir(adresse)
        cadre = attendre(b, lambda d: d.find_element(By.CSS_SELECTOR, "iframe.qw-document"))
        b.switch_to.frame(cadre)
        attendre(b, lambda d: "Bonjour la salle" in d.find_element(By.TAG_NAME, "body").text)
        self.assertIn("à 14 h", b.find_element(By.TAG_NAME, "body").text)
        b.switch_to.default_content()
        capturer(b, "document")
        self.ouvrir("/document.html?id=999", b)
        attendre(b, lambda d: "Page plus disponible" in (texte(d, ".qw-message") or ""))

    def test_document_envoye_sans_ses_scripts(self):
        # A page or drawing sent from a USB key may carry a script: it must not run with the devices'
        # cookies, neither on the document page nor opened by its own address.
        script = "document.documentElement.setAttribute('data-script', 'oui'); parent.document.title = 'pris';"
        cas = {
            "avis.html": ("iframe.qw-document",
                          "<html><body><p>Avis de la salle</p><script>%s</script></body></html>" % script),
            "plan.svg": ("img.qw-photo",
                         '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="50"><text x="5" y="30">'
                         'Plan de la salle</text><script>%s</script></svg>' % script),
        }
        b = self.navigateur(0)

        def sans_script(d):
            attendre(d, lambda d: "de la salle" in d.execute_script("return document.documentElement.textContent;"))
            self.assertIsNone(d.execute_script("return document.documentElement.getAttribute('data-script');"))

        for nom, (montre, contenu) in cas.items():
            with self.subTest(nom):
                chemin = os.path.join(self.dossier, nom)
                with open(chemin, "w", encoding="utf-8") as f:
                    f.write(contenu)
                adresse = self.serveur.ordre("document", chemin)
                self.ouvrir(adresse, b)
                element = attendre(b, lambda d: d.find_element(By.CSS_SELECTOR, montre))
                if element.tag_name == "iframe":
                    b.switch_to.frame(element)
                    sans_script(b)
                    b.switch_to.default_content()
                self.assertNotEqual(b.title, "pris")
                self.ouvrir("/doc/" + re.search(r"id=(\d+)", adresse).group(1), b)
                sans_script(b)

    def test_document_long_defile_seul(self):
        # A room screen shows a long sent page by scrolling it after a short stop.
        chemin = os.path.join(self.dossier, "appariements.html")
        with open(chemin, "w", encoding="utf-8") as f:
            f.write("<html><body>%s</body></html>" % "".join("<p>Table %d</p>" % i for i in range(300)))
        b = self.ouvrir(self.serveur.ordre("document", chemin))
        cadre = attendre(b, lambda d: d.find_element(By.CSS_SELECTOR, "iframe.qw-document"))
        b.switch_to.frame(cadre)
        attendre(b, lambda d: d.execute_script("return document.scrollingElement.scrollTop;") > 0)
        b.switch_to.default_content()

    def test_album_diaporama(self):
        photos = os.path.join(self.dossier, "Photos")
        os.makedirs(photos)
        png(os.path.join(photos, "podium été.png"), 48, 32, (200, 30, 30))
        png(os.path.join(photos, "salle.png"), 32, 48, (30, 30, 200))
        adresse = self.serveur.ordre("album", photos, os.path.join(self.dossier, "cache"), "1", "1")
        b = self.ouvrir(adresse)
        vues = set()

        def photo_montree(d):
            src = d.execute_script("const i = document.getElementById('photo'); return i.hidden ? '' : i.src;")
            if src:
                vues.add((src.split("/album/")[1].split("?")[0], texte(d, "#legende")))
            return len(vues) == 2

        attendre(b, photo_montree)
        self.assertEqual({legende for _, legende in vues}, {"podium été.png", "salle.png"})
        capturer(b, "album")

    def test_ordre_du_pilote_ouvre_la_page_demandee(self):
        b = self.ouvrir("/info.html")
        attendre(b, lambda d: (texte(d, "#client") or "").startswith("p-"))
        capturer(b, "info")
        adresse = self.serveur.ordre("texte", "Ordre", "Page envoyée")
        self.serveur.ordre("afficher", adresse)
        attendre(b, lambda d: d.current_url.endswith(adresse))

    def test_ordre_vers_un_autre_serveur_ignore(self):
        b = self.ouvrir("/info.html")
        attendre(b, lambda d: (texte(d, "#client") or "").startswith("p-"))
        with AutreServeur() as ailleurs:
            self.serveur.ordre("afficher", "http://127.0.0.1:%d/info.html" % ailleurs.port)
            time.sleep(2)
            self.assertEqual(ailleurs.appels(), 0)
        self.assertEqual(b.current_url, "http://127.0.0.1:%d/info.html" % self.serveur.port)
        # The channel still works: an order for this server is followed.
        adresse = self.serveur.ordre("texte", "Ordre", "Page envoyée")
        self.serveur.ordre("afficher", adresse)
        attendre(b, lambda d: d.current_url.endswith(adresse))

    def test_reglages_du_pilote_appliques_et_page_rechargee(self):
        b = self.ouvrir("/ronde.html?t=A&onglet=TOUS")
        attendre(b, lambda d: len(d.find_elements(By.CSS_SELECTOR, "li.qw-partie")) == self.planches)
        self.serveur.ordre("regler", json.dumps({"nom-appareil": "Table 9", "reglage-tables_par_onglet": 2,
                                                 "libelles-onglets": None}))
        # Two tables per tab: the round of four boards gets two tabs of tables.
        attendre(b, lambda d: d.find_elements(By.XPATH, "//button[@aria-label='Tables 3-4']"))
        self.assertEqual(b.execute_script("return localStorage.getItem('nom-appareil');"), '"Table 9"')
        self.assertIsNone(b.execute_script("return localStorage.getItem('libelles-onglets');"))
        b.execute_script("localStorage.clear();")

    def test_bandeau_d_annonce(self):
        b = self.ouvrir("/")
        attendre(b, lambda d: texte(d, "#tournois"))
        annonce = os.path.join(os.path.dirname(self.evenement), "annonce.txt")
        with open(annonce, "w", encoding="utf-8") as f:
            f.write("Ronde 2 à 14 h <b>salle B</b>\n")
        try:
            # The banner watcher's notice makes the open page read it again.
            attendre(b, lambda d: texte(d, ".qw-annonce") == "Ronde 2 à 14 h <b>salle B</b>")
            capturer(b, "annonce")
        finally:
            os.remove(annonce)
        attendre(b, lambda d: not d.find_element(By.CSS_SELECTOR, ".qw-annonce").is_displayed())

    def test_tournoi_illisible_nomme_les_autres_servis(self):
        fichier_b = os.path.join(os.path.dirname(self.evenement), "B.dade")
        os.rename(fichier_b, fichier_b + ".ailleurs")
        try:
            b = self.ouvrir("/ronde.html?t=A")
            # A's games beside the banner naming B alone.
            attendre(b, lambda d: d.find_elements(By.CSS_SELECTOR, "#parties li"))
            attendre(b, lambda d: "Tournoi B illisible" in (texte(d, ".qw-illisibles") or ""))
            self.assertNotIn("Tournoi A", texte(b, ".qw-illisibles"))
            capturer(b, "tournoi_illisible_ronde_A")
            b = self.ouvrir("/")
            attendre(b, lambda d: "illisible" in (texte(d, "#tournois") or ""))
            self.assertEqual(texte(b, "#tournois").split("\n"), ["A", "B", "illisible"])
        finally:
            os.rename(fichier_b + ".ailleurs", fichier_b)
        b.refresh()
        attendre(b, lambda d: texte(d, "#tournois") and "illisible" not in texte(d, "#tournois"))
        self.assertFalse(b.find_element(By.CSS_SELECTOR, ".qw-illisibles").is_displayed())


if __name__ == "__main__":
    unittest.main()


class JournalMisDeCote(AvecNavigateur, unittest.TestCase):
    """Another program's log set aside beside a served file: the phones read a short line that sends them to
    the arbiter, never his repair text (the sqlite3 command, the file's path), and the page keeps to 390 px."""

    creer_evenement = Pages.creer_evenement

    def test_les_telephones_lisent_une_ligne(self):
        from boite_noire.voisins import wal_d_un_ecrivain_tue
        fichier_b = os.path.join(os.path.dirname(self.evenement), "B.dade")
        copie = os.path.join(self.dossier, "B.dade")
        b = self.ouvrir("/ronde.html?t=B")
        b.set_window_size(390, 844)
        attendre(b, lambda d: texte(d, "#tournois") or d.find_elements(By.CSS_SELECTOR, "#parties li"))
        # A copy of B that another program put in WAL mode and left a commit in its log, put over B.
        shutil.copyfile(fichier_b, copie)
        wal_d_un_ecrivain_tue(copie)
        shutil.copyfile(copie + "-wal", fichier_b + "-wal")
        temporaire = fichier_b + ".tmp"
        shutil.copyfile(copie, temporaire)
        os.replace(temporaire, fichier_b)
        for chemin in ("/ronde.html?t=B", "/"):
            with self.subTest(chemin):
                self.ouvrir(chemin, b)
                attendre(b, lambda d: "Tournoi B : un fichier laissé à côté du sien a été mis de côté"
                         in (texte(d, ".qw-annonce") or ""))
                bandeau = texte(b, ".qw-annonce")
                self.assertIn("prévenez l'arbitre", bandeau)
                for mot in ("sqlite3", "renommez", ".ecarte-", self.dossier):
                    self.assertNotIn(mot, bandeau)
                self.assertLessEqual(b.execute_script("return document.documentElement.scrollWidth;"), 390)
                capturer(b, "journal_mis_de_cote_%s" % ("ronde" if "ronde" in chemin else "accueil"))
        # The arbiter's own text, in his log and window.
        attendu = "B : Journal mis de côté : le mode WAL d'un autre programme a laissé B.dade-wal"
        self.assertIn(attendu, self.serveur.journal(attendu))
