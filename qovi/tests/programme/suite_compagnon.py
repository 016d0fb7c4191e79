"""The web companion as built: where its settings live, with and without its window; started from qovi's
menu on the open event, and a result entered from a phone that reaches the file and qovi's tab."""

import os
import subprocess
import tempfile
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a, arreter

QOVIWEB = os.environ.get("QOVIWEB_PROGRAMME", "")
QOVI = os.environ.get("QOVI_PROGRAMME", "")
SOURCES = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "..", "qoviweb"))


def etat(chemin):
    try:
        s = os.stat(chemin)
        return (s.st_ino, s.st_mtime_ns, s.st_size)
    except OSError:
        return None


@unittest.skipUnless(QOVIWEB and os.environ.get("QOVI_MODELE_VIERGE"), "le compagnon et le tournoi vierge")
class Reglages(unittest.TestCase):
    def setUp(self):
        from boite_noire.outils import creer_evenement

        self.bureau = Bureau("qoviweb").__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)
        self.evenement, self.fichier = creer_evenement(os.path.join(self.bureau.dossier, "ev"), 2)
        self.propre = os.path.join(self.bureau.env["APPDATA"], "brisquel", "qoviweb", "qoviweb.xni")
        self.partage = os.path.join(SOURCES, "qoviweb.xni")
        self.avant = etat(self.partage)

    def sans_fenetre(self, *options):
        # Without its window the companion never looks for a new version: its settings file is its own to make.
        os.remove(self.propre)
        p = subprocess.Popen([QOVIWEB, "--sans-fenetre", "--evenement", self.evenement, "--port", "0", *options],
                             env=self.bureau.env, stderr=subprocess.PIPE, text=True)
        self.addCleanup(arreter, p)
        return p

    def test_sans_fenetre_dans_le_dossier_de_l_utilisateur(self):
        p = self.sans_fenetre()
        jusqu_a(lambda: os.path.exists(self.propre), 20, message="réglages de l'utilisateur créés")
        arreter(p)
        self.assertEqual(etat(self.partage), self.avant, "le dossier du programme est resté tel quel")

    def test_sans_fenetre_avec_un_autre_fichier(self):
        autre = os.path.join(self.bureau.dossier, "salle", "qoviweb.xni")
        os.makedirs(os.path.dirname(autre))
        p = self.sans_fenetre("--xni", autre)
        jusqu_a(lambda: os.path.exists(autre), 20, message="--xni sans fenêtre")
        self.assertIsNone(p.poll())
        arreter(p)
        self.assertFalse(os.path.exists(self.propre))

    def test_avec_fenetre_dans_le_dossier_de_l_utilisateur(self):
        b = self.bureau
        b.regler_compagnon(port="huit")  # told in the messages: the file read is the user's
        compagnon = Programme(b, QOVIWEB)
        b.attendre_fenetre(r"^qoviweb")
        b.capturer("fenetre_sans_evenement")
        jusqu_a(lambda: any("[serveur] port n'est pas un nombre" in t for t in pilote.textes(compagnon.app())), 20,
                message="les réglages de l'utilisateur lus", bureau=b, nom="reglages")
        compagnon.arreter()
        self.assertEqual(etat(self.partage), self.avant, "le dossier du programme est resté tel quel")


@unittest.skipUnless(QOVIWEB and QOVI and os.environ.get("QOVI_MODELE_VIERGE"), "les deux programmes")
class DepuisQovi(unittest.TestCase):
    def setUp(self):
        from boite_noire.outils import creer_evenement

        self.bureau = Bureau("qovi").__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)
        self.evenement, self.fichier = creer_evenement(os.path.join(self.bureau.dossier, "ev"), 2)

    def ouvrir_l_evenement(self, qovi):
        b = self.bureau
        b.attendre_fenetre(r"^Qovi")
        qovi.menu("Événement", "Ouvrir un événement...")
        qovi.choisir_fichier(self.evenement)
        jusqu_a(lambda: any("Open de test" in t for t in pilote.textes(qovi.app())), 20,
                message="page de l'événement", bureau=b, nom="evenement")
        b.capturer("evenement_ouvert")

    def test_le_compagnon_demarre_sur_l_evenement_ouvert(self):
        b = self.bureau
        qovi = Programme(b, QOVI)
        self.ouvrir_l_evenement(qovi)
        qovi.menu("Fichier", "Ouvrir QOVIWEB...")
        fenetre = b.attendre_fenetre(r"^qoviweb")
        jusqu_a(lambda: any("Open de test" in t for t in pilote.textes(pilote.application("qoviweb"))), 20,
                message="le compagnon sur l'événement", bureau=b, nom="compagnon")
        b.capturer("compagnon_sur_l_evenement")
        self.assertFalse(any("Aucun événement" in t for t in pilote.textes(pilote.application("qoviweb"))))
        self.assertTrue(fenetre)

    @unittest.skipUnless(os.environ.get("QOVIWEB_CHROMEDRIVER"), "Chromium et son pilote")
    def test_un_resultat_saisi_au_telephone_arrive_dans_l_onglet(self):
        from boite_noire.outils import port_libre, resultat_en_base
        from navigateur.outils_navigateur import lancer_chromium, resultat_affiche, saisir_comme_joueur, attendre

        b = self.bureau
        port = port_libre()
        b.regler_compagnon(port=port)
        qovi = Programme(b, QOVI)
        self.ouvrir_l_evenement(qovi)
        qovi.menu("Événement", "Ouvrir les tournois")
        jusqu_a(lambda: "Rondes" in qovi.textes("^Qovi"), 20, message="l'onglet du tournoi", bureau=b, nom="onglet")
        qovi.menu("Fichier", "Ouvrir QOVIWEB...")
        b.attendre_fenetre(r"^qoviweb")
        compagnon = Compagnon(b)
        jusqu_a(lambda: any("Open de test" in t for t in pilote.textes(compagnon.app())), 20,
                message="le compagnon sur l'événement", bureau=b, nom="compagnon")
        compagnon.menu("Serveur", "Démarrer")
        jusqu_a(lambda: any("Serveur démarré" in t for t in pilote.textes(compagnon.app())), 20,
                message="le serveur démarré", bureau=b, nom="serveur")
        b.capturer("serveur_demarre")
        self.assertIn("SR : 2", qovi.textes("^Qovi"), "les deux tables sans résultat")

        telephone = lancer_chromium()
        self.addCleanup(telephone.quit)
        telephone.get("http://127.0.0.1:%d/ronde.html?t=A&onglet=TOUS" % port)
        saisir_comme_joueur(telephone, 1, "1-0")
        attendre(telephone, lambda d: resultat_affiche(d, 1) == "1-0", delai=10)
        telephone.save_screenshot(os.path.join(pilote.CAPTURES, "qovi", "telephone_resultat_saisi.png"))
        jusqu_a(lambda: resultat_en_base(self.fichier, 2) == 3, 10, message="le résultat dans le fichier", bureau=b)
        self.assertEqual(resultat_en_base(self.fichier, 3), 1)

        # The tab reads the file again: one table left without a result, table 1 shown with its result.
        sr = jusqu_a(lambda: next(pilote.trouver(qovi.app(), roles=("label",), nom_exact="SR : 1"), None), 20,
                     message="l'onglet relu", bureau=b, nom="onglet_relu")
        b.capturer("resultat_du_telephone")
        x, y, l, h = pilote.etendue(sr.get_parent().get_parent())
        b.activer(b.fenetres(r"^Qovi$")[-1])
        b.cliquer(x + l / 2, y + 35)
        pilote.time.sleep(0.5)
        b.touches("ctrl+c")
        jusqu_a(lambda: "JOUEUR002" in b.presse_papiers(), 10, message="la table copiée", bureau=b, nom="copie")
        self.assertEqual(b.presse_papiers().strip().split("\t")[2:5], ["JOUEUR002 Prénom", "1-0", "JOUEUR003 Prénom"])


class Compagnon(Programme):
    """The companion that qovi started: its windows and menus, found on the bus."""

    def __init__(self, bureau):
        self.bureau, self.nom_bus, self.processus = bureau, "qoviweb", None


if __name__ == "__main__":
    unittest.main()
