"""The web companion as built: where its settings live, with and without its window."""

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
        compagnon = Programme(b, QOVIWEB)
        b.attendre_fenetre(r"^qoviweb")
        b.capturer("fenetre_sans_evenement")
        jusqu_a(lambda: os.path.exists(self.propre), 20, message="réglages de l'utilisateur créés", bureau=b)
        compagnon.arreter()
        self.assertEqual(etat(self.partage), self.avant, "le dossier du programme est resté tel quel")


@unittest.skipUnless(QOVIWEB and QOVI and os.environ.get("QOVI_MODELE_VIERGE"), "les deux programmes")
class DepuisQovi(unittest.TestCase):
    def setUp(self):
        from boite_noire.outils import creer_evenement

        self.bureau = Bureau("qovi").__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)
        self.evenement, _ = creer_evenement(os.path.join(self.bureau.dossier, "ev"), 2)

    def test_le_compagnon_demarre_sur_l_evenement_ouvert(self):
        b = self.bureau
        qovi = Programme(b, QOVI)
        b.attendre_fenetre(r"^Qovi")
        qovi.menu("Événement", "Ouvrir un événement...")
        choix = jusqu_a(lambda: next(pilote.trouver(qovi.app(), roles=("file chooser",)), None), 10,
                        message="choix de l'événement", bureau=b, nom="choix")
        b.touches("ctrl+l")
        b.taper(self.evenement)
        pilote.time.sleep(0.5)  # the completion of the typed path settles first
        b.touches("Return")
        if next(pilote.trouver(qovi.app(), roles=("file chooser",)), None) is not None:
            b.cliquer_element(pilote.bouton(choix, "Ouvrir"))
        jusqu_a(lambda: any("Open de test" in t for t in pilote.textes(qovi.app())), 20,
                message="page de l'événement", bureau=b, nom="evenement")
        b.capturer("evenement_ouvert")
        qovi.menu("Fichier", "Ouvrir QOVIWEB...")
        fenetre = b.attendre_fenetre(r"^qoviweb")
        jusqu_a(lambda: any("Open de test" in t for t in pilote.textes(pilote.application("qoviweb"))), 20,
                message="le compagnon sur l'événement", bureau=b, nom="compagnon")
        b.capturer("compagnon_sur_l_evenement")
        self.assertFalse(any("Aucun événement" in t for t in pilote.textes(pilote.application("qoviweb"))))
        self.assertTrue(fenetre)


if __name__ == "__main__":
    unittest.main()
