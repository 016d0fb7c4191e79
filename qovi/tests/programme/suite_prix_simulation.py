"""The simulation as an arbiter meets it in the built program: the tab's simulation group beside the
simulation window. What plays on the copy leaves the open file byte for byte as it was; the button that
acts on the tournament asks first; once the tournament has changed, the window no longer shows the old
copy."""

import hashlib
import json
import os
import shutil
import unittest

import pilote
from pilote import Bureau, Programme, bouton, jusqu_a, textes, trouver

QOVI = os.environ.get("QOVI_PROGRAMME", "")
DEMO = os.environ.get("QOVI_DEMO_TOURNOI", "")
TITRE_PRINCIPALE = "^Qovi$"
TITRE_SIMULATION = "^Qovi - Simulation$"
# The bar's sign-only buttons, as a screen reader names them.
SIMULATION = "Simulation..."
DESAPPARIER = "Désapparier la ronde du tournoi (pas la simulation)"


def empreinte(chemin):
    with open(chemin, "rb") as f:
        return hashlib.sha1(f.read()).hexdigest()


@unittest.skipUnless(QOVI and DEMO, "QOVI_PROGRAMME et QOVI_DEMO_TOURNOI : le programme construit")
class SimulationEtTournoi(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.bureau = Bureau("qovi_prix_simulation").__enter__()
        dossier = os.path.join(cls.bureau.env["HOME"], "tournois")
        os.makedirs(dossier)
        cls.tournoi = os.path.join(dossier, "demo.dade")
        shutil.copyfile(DEMO, cls.tournoi)
        # A simulation retained with its buttons shown, as the window's "Retenir" leaves it.
        with open(os.path.join(dossier, "demo.qovi"), "w") as f:
            json.dump({"simulation": "Essai", "simulation_boutons": True, "simulation_graine": 7}, f)
        cls.qovi = Programme(cls.bureau, QOVI, cls.tournoi)
        try:
            cls.principale = cls.bureau.attendre_fenetre(r"^Qovi")
            cls.bureau.dimensionner(cls.principale)
            jusqu_a(lambda: "Rondes" in cls.qovi.textes(TITRE_PRINCIPALE), 30, message="l'onglet du tournoi",
                    bureau=cls.bureau, nom="simulation_ouverture")
        except Exception:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.qovi.arreter()
        cls.bureau.__exit__(None, None, None)

    def cliquer(self, titre, libelle):
        b = self.bureau
        fenetre = self.qovi.fenetre(titre)
        element = jusqu_a(lambda: bouton(fenetre, libelle), 20, message="le bouton « %s »" % libelle, bureau=b,
                          nom="bouton")
        b.cliquer_element(element)

    def boite_ouverte(self, motif):
        """The box over the main window whose texts match `motif`, or None (the main window's own tools are
        named after what they do)."""
        app = self.qovi.app()
        for i in range(app.get_child_count()):
            f = app.get_child_at_index(i)
            if f is not None and pilote.role(f) in ("alert", "dialog") and any(motif in t for t in textes(f)):
                return f
        return None

    def boite(self, motif):
        return jusqu_a(lambda: self.boite_ouverte(motif), message="la boîte « %s »" % motif, bureau=self.bureau,
                       nom="boite")

    def fermer_simulation(self):
        self.cliquer(TITRE_SIMULATION, "Fermer")
        jusqu_a(lambda: not self.bureau.fenetres(TITRE_SIMULATION), 10, message="fenêtre de simulation fermée",
                bureau=self.bureau, nom="simulation_fermeture")

    def test_le_groupe_et_la_fenetre(self):
        b = self.bureau
        # The last played round shown (the arbiter's browsing writes the round shown into the file).
        b.activer(self.principale)
        self.cliquer(TITRE_PRINCIPALE, "<")
        jusqu_a(lambda: "Ronde 2" in self.qovi.textes(TITRE_PRINCIPALE), 10, message="la ronde 2 montrée",
                bureau=b, nom="simulation_ronde_2")
        avant = empreinte(self.tournoi)

        # The window opened from the tab's group plays on the copy.
        b.activer(self.principale)
        self.cliquer(TITRE_PRINCIPALE, SIMULATION)
        self.qovi.fenetre(TITRE_SIMULATION)
        self.cliquer(TITRE_SIMULATION, "Jouer sur la copie")
        jusqu_a(lambda: any(t.startswith("Classement de la copie après la ronde")
                            for t in self.qovi.textes(TITRE_SIMULATION)), 60,
                message="le classement de la copie", bureau=b, nom="simulation_jouee")
        b.capturer("simulation_jouee")
        self.assertEqual(empreinte(self.tournoi), avant)
        self.fermer_simulation()
        self.assertEqual(empreinte(self.tournoi), avant)

        # The scissors act on the tournament's round shown: they ask, and a "no" leaves the file alone.
        b.activer(self.principale)
        self.cliquer(TITRE_PRINCIPALE, DESAPPARIER)
        question = self.boite("Désapparier")
        b.capturer("simulation_desapparier_question")
        b.cliquer_element(pilote.attendre_element(question, "le bouton Non", b, roles=("push button",), nom_exact="Non"))
        jusqu_a(lambda: self.boite_ouverte("Désapparier") is None, message="la question fermée", bureau=b,
                nom="simulation_non")
        self.assertEqual(empreinte(self.tournoi), avant)

        # Said yes to, they change the tournament; the window then tells that its copy is gone.
        self.cliquer(TITRE_PRINCIPALE, DESAPPARIER)
        question = self.boite("Désapparier")
        b.cliquer_element(pilote.attendre_element(question, "le bouton Oui", b, roles=("push button",), nom_exact="Oui"))
        jusqu_a(lambda: empreinte(self.tournoi) != avant, 20, message="la ronde désappariée", bureau=b,
                nom="simulation_oui")
        b.activer(self.principale)
        self.cliquer(TITRE_PRINCIPALE, SIMULATION)
        jusqu_a(lambda: "Le tournoi a changé depuis la copie : la prochaine simulation repart du tournoi."
                in self.qovi.textes(TITRE_SIMULATION), 20, message="la copie périmée", bureau=b,
                nom="simulation_perimee")
        b.capturer("simulation_copie_perimee")
        self.assertFalse(any(t.startswith("Classement de la copie") for t in self.qovi.textes(TITRE_SIMULATION)))
        self.fermer_simulation()


if __name__ == "__main__":
    unittest.main()
