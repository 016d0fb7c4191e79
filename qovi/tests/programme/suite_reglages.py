"""The user's own settings file as the built desktop manager uses it: Fichier > Editer la configuration
hands the editor the qovi.xni of the user's folder, made once from the program's copy, which stays as it
was; a key of the user's file wins over the program's; the Options window names the user's file."""

import hashlib
import os
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
TITRE_PRINCIPAL = r"^Qovi(?! - Reprendre)"


def empreinte(fichier):
    with open(fichier, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


@unittest.skipUnless(QOVI, "QOVI_PROGRAMME : le programme construit")
class ReglagesDeLUtilisateur(unittest.TestCase):
    def setUp(self):
        self.bureau = b = Bureau(os.path.join("qovi_reglages", self._testMethodName)).__enter__()
        self.addCleanup(b.__exit__, None, None, None)
        self.ouvertures = b.noter_ouvertures()
        self.programme = os.path.join(os.path.dirname(QOVI), "qovi.xni")
        self.utilisateur = os.path.join(b.env["APPDATA"], "brisquel", "qovi", "qovi.xni")

    def demarrer(self):
        self.qovi = Programme(self.bureau, QOVI, nom_bus="qovi")
        self.addCleanup(self.qovi.arreter)
        self.principale = self.bureau.attendre_fenetre(TITRE_PRINCIPAL)
        self.bureau.dimensionner(self.principale)

    def remis_a_l_editeur(self):
        try:
            with open(self.ouvertures) as f:
                return [l for l in f.read().splitlines() if l.endswith("qovi.xni")]
        except OSError:
            return []

    def test_editer_la_configuration_ouvre_le_fichier_de_l_utilisateur(self):
        avant = empreinte(self.programme)
        self.assertFalse(os.path.exists(self.utilisateur))
        self.demarrer()
        self.qovi.menu("Fichier", "Editer la configuration (qovi.xni)")
        jusqu_a(lambda: self.remis_a_l_editeur() == [self.utilisateur], message="l'éditeur sur qovi.xni",
                bureau=self.bureau, nom="editeur")
        self.assertEqual(empreinte(self.utilisateur), avant)
        # Made once: the second time the user's own text is opened as it stands.
        with open(self.utilisateur, "a", encoding="utf-8") as f:
            f.write("\n# à moi\n")
        propre = empreinte(self.utilisateur)
        self.qovi.menu("Fichier", "Editer la configuration (qovi.xni)")
        jusqu_a(lambda: len(self.remis_a_l_editeur()) == 2, message="l'éditeur, deuxième fois",
                bureau=self.bureau, nom="editeur")
        self.assertEqual(self.remis_a_l_editeur(), [self.utilisateur] * 2)
        self.assertEqual(empreinte(self.utilisateur), propre)
        self.assertEqual(empreinte(self.programme), avant)

    def test_les_options_lisent_et_nomment_le_fichier_de_l_utilisateur(self):
        os.makedirs(os.path.dirname(self.utilisateur), exist_ok=True)
        # An engine only the user's file knows, chosen there: the engine page shows it.
        with open(self.utilisateur, "w", encoding="utf-8") as f:
            f.write("[general]\nengine = perso\n[perso]\nprogram = /bin/true\nengine_cmd = '\"${program}\" \"%1\"'\n")
        self.demarrer()
        self.qovi.menu("Fichier", "Options...")
        options = self.qovi.fenetre("Options de Qovi")
        textes = jusqu_a(lambda: [t for t in pilote.textes(options) if t.startswith("Fichier : ")] and
                         pilote.textes(options), message="la ligne du fichier", bureau=self.bureau, nom="options")
        self.assertIn("Fichier : " + self.utilisateur, textes)
        self.bureau.capturer("options_fichier_de_l_utilisateur")
        self.assertIn("perso", textes)
