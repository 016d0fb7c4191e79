"""The user's own settings file as the built desktop manager uses it: Fichier > Editer la configuration
hands the editor the qovi.xni of the user's folder, made once from the program's copy, which stays as it
was; a key of the user's file wins over the program's; the Options window names the user's file."""

import hashlib
import json
import operator
import os
import sqlite3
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


import suite_concurrence  # noqa: E402  its tournament, its program and what its files hold
ref = suite_concurrence.ref


@unittest.skipUnless(QOVI and suite_concurrence.MODELE, "le programme construit et le tournoi vierge")
class ReglagesDuTournoi(unittest.TestCase):
    """Tournoi > Modifier le tournoi... while another program writes the same setting: the box speaks the
    dialog's words, and a setting of several fields (the type: kind, system, side-file keys) is judged and
    written whole."""

    # Its helpers borrowed; a module-level name for its class would run its tests here too.
    setUp, lancer, tournoi_nomme, info, annexe, changer_info, partie, journal, boite = operator.itemgetter(
        "setUp", "lancer", "tournoi_nomme", "info", "annexe", "changer_info", "partie", "journal", "boite")(
        vars(suite_concurrence.Concurrence))

    def ouvrir(self):
        b = self.bureau
        b.activer(self.principale)
        self.qovi.menu("Tournoi", "Modifier le tournoi...")
        return pilote.fenetre_montrant(self.qovi, "Points de l'exempt", b)

    def choisir(self, dialogue, champ, entree):
        self.bureau.cliquer_element(pilote.champ_apres(dialogue, champ))
        self.bureau.choisir_dans_menu(self.qovi.app(), entree)

    def repondre(self, morceau, reponse):
        """The box holding `morceau` answered; gives all its texts."""
        question = pilote.fenetre_montrant(self.qovi, morceau, self.bureau)
        textes = "\n".join(pilote.textes(question))
        self.bureau.capturer("question")
        self.bureau.cliquer_element(pilote.bouton(question, reponse))
        jusqu_a(lambda: self.boite(morceau, 0.1) is None, message="la question fermée", bureau=self.bureau,
                nom="question")
        return textes

    def ferme(self):
        jusqu_a(self.dialogue_ferme, message="le dialogue fermé", bureau=self.bureau, nom="ferme")

    def dialogue_ferme(self):
        return self.boite("Points de l'exempt", 0.1) is None

    def test_le_type_juge_et_ecrit_en_entier(self):
        """The arbiter picks "Suisse - Accéléré Baku" (a system only this program knows, kept in the side file
        with INFO Pairing "Standard"); meanwhile another program changes the file's system or kind. The box
        names the type in the list's words; Oui writes the whole of his type, Non none of it."""
        b = self.bureau
        self.tournoi_nomme()
        self.lancer()
        baku = ("Suisse", "Standard", "Baku")
        cas = [
            # (case, the other program's variable and value, the box's line, answer, (Genre, Pairing, side key))
            ("système Haley, Oui", ("Pairing", "Haley"),
             "Type : « Suisse - Haley » dans le fichier, « Suisse - Accéléré Baku » ici", "Oui", baku),
            ("toute ronde, Oui", ("Genre", "ToutesRondes"),
             "Type : « Toute Ronde - Standard » dans le fichier, « Suisse - Accéléré Baku » ici", "Oui", baku),
            ("toute ronde, Non", ("Genre", "ToutesRondes"),
             "Type : « Toute Ronde - Standard » dans le fichier, « Suisse - Accéléré Baku » ici", "Non",
             ("ToutesRondes", "Standard", None)),
        ]
        for nom, (variable, valeur), ligne, reponse, attendu in cas:
            with self.subTest(nom):
                self.changer_info("Genre", "Suisse")
                self.changer_info("Pairing", "Standard")
                annexe = dict(self.annexe(), ATTENTION="Ne pas modifier ce fichier manuellement", version=1)
                if annexe.pop("acceleration", None):  # the row before saved Baku
                    with open(os.path.join(self.dossier, "A.qovi"), "w", encoding="utf-8") as f:
                        json.dump(annexe, f)
                dialogue = self.ouvrir()
                self.choisir(dialogue, "Type :", "Suisse - Accéléré Baku")
                self.changer_info(variable, valeur)
                b.cliquer_element(pilote.bouton(dialogue, "Enregistrer"))
                self.assertIn(ligne, self.repondre("Un autre programme a modifié ces réglages", reponse))
                if reponse == "Non":
                    montre = lambda: pilote.nom(pilote.champ_apres(dialogue, "Type :", roles=("combo box",)))
                    jusqu_a(lambda: montre() == "Toute Ronde - Standard", message="le type du fichier repris",
                            bureau=b, nom="repris")
                    # Nothing left to write: Enregistrer closes the dialog. It is laid out again for the
                    # file's type, which may move the button under the click.
                    b.cliquer_jusqu_a(lambda: pilote.bouton(dialogue, "Enregistrer"), self.dialogue_ferme,
                                      "le dialogue fermé", nom="ferme")
                self.ferme()
                self.assertEqual((self.info("Genre"), self.info("Pairing"), self.annexe().get("acceleration")),
                                 attendu)

    def test_la_question_des_exempts_compte_ceux_du_fichier(self):
        """"½ point" chosen; another program gives J10 a round-4 bye before Enregistrer: the question asked
        on the three byes the tab knew is asked again on the four the file holds, and Oui changes those four.
        The journal's line names the setting and its values as the dialog does."""
        b = self.bureau
        self.tournoi_nomme()
        self.lancer()
        dialogue = self.ouvrir()
        self.choisir(dialogue, "Points de l'exempt :", "½ point")
        with sqlite3.connect(self.chemin, timeout=pilote.DELAI) as base:
            base.execute("UPDATE JOUEUR SET Rd04Cl = 'B', Rd04Adv = 1, Rd04Res = 6 WHERE Ref = ?", (ref(9),))
        base.close()
        b.cliquer_element(pilote.bouton(dialogue, "Enregistrer"))
        self.assertIn("ronde 3 : J11 P", self.repondre("3 exempt(s)", "Oui"))
        deuxieme = self.repondre("4 exempt(s)", "Oui")
        self.assertIn("ronde 4 : J10 P", deuxieme)
        self.ferme()
        self.assertEqual([self.partie(r, i)[2] for r, i in ((1, 12), (2, 11), (3, 10), (4, 9))], [2, 2, 2, 2])
        self.assertEqual(self.annexe().get("points_exempt"), 0.5)
        self.assertTrue(any("Tournoi : Points de l'exempt 1 point -> ½ point" in l for l in self.journal()),
                        self.journal())

    def test_la_question_nomme_les_reglages_comme_le_dialogue(self):
        """The rounds changed in the dialog and by another program: the box names the field "Rondes"."""
        b = self.bureau
        self.tournoi_nomme()
        self.lancer()
        dialogue = self.ouvrir()
        b.remplir(dialogue, [("Rondes :", "9")])
        self.changer_info("NbrRondes", "8")
        b.cliquer_element(pilote.bouton(dialogue, "Enregistrer"))
        texte = self.repondre("Un autre programme a modifié ces réglages", "Oui")
        self.assertIn("Rondes : « 8 » dans le fichier, « 9 » ici", texte)
        self.assertNotIn("NbrRondes", texte)
        self.ferme()
        self.assertEqual(self.info("NbrRondes"), "9")
        self.assertTrue(any("Tournoi : Rondes 8 -> 9" in l for l in self.journal()), self.journal())
