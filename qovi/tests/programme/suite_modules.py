"""The windows of the desktop manager's own modules, reached from the built program's menus as an arbiter
reaches them: each opens its window, none answers that the function is not available."""

import os
import unittest

from pilote import Bureau, Programme, jusqu_a
from suite_assemblage import QOVI, VIERGE, creer_tournoi

PAS_DISPONIBLE = "pas disponible"
# (menu path, capture name): the commands a lone tournament offers. The club standings wait for an event
# and the simulation for the advanced menu; their windows are driven by their own tests.
COMMANDES = [
    (("Prix", "Prix du tournoi..."), "module_prix"),
    (("?", "Zip pour le support..."), "module_support"),
]


@unittest.skipUnless(QOVI and VIERGE, "QOVI_PROGRAMME et QOVI_MODELE_VIERGE : le programme construit")
class Modules(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.bureau = Bureau("qovi_modules").__enter__()
        dossier = os.path.join(cls.bureau.env["HOME"], "tournois")
        os.makedirs(dossier)
        cls.tournoi = os.path.join(dossier, "modules.dade")
        creer_tournoi(cls.tournoi, "Suisse", "Standard")
        cls.qovi = Programme(cls.bureau, QOVI, cls.tournoi)
        try:
            cls.principale = cls.bureau.attendre_fenetre(r"^Qovi")
            cls.bureau.dimensionner(cls.principale)
            jusqu_a(lambda: "Rondes" in cls.qovi.textes("^Qovi"), 30, message="l'onglet du tournoi",
                    bureau=cls.bureau, nom="modules_ouverture")
        except Exception:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.qovi.arreter()
        cls.bureau.__exit__(None, None, None)

    def test_chaque_module_ouvre_sa_fenetre(self):
        b = self.bureau
        for chemin, capture in COMMANDES:
            with self.subTest(commande=" > ".join(chemin)):
                avant = set(b.fenetres())
                b.activer(self.principale)
                self.qovi.menu(*chemin)
                nouvelle = jusqu_a(lambda: next(iter(set(b.fenetres()) - avant), None), 20,
                                   message="la fenêtre de « %s »" % chemin[-1], bureau=b, nom=capture)
                titre = b.titre(nouvelle) or ""
                jusqu_a(lambda: self.qovi.textes("^" + titre.replace("(", ".").replace(")", ".")), 10,
                        message="les textes de « %s »" % titre, bureau=b, nom=capture)
                textes = " ".join(self.qovi.textes("^" + titre.replace("(", ".").replace(")", ".")))
                b.capturer(capture)
                self.assertNotIn(PAS_DISPONIBLE, textes)
                b.touches("Escape")
                jusqu_a(lambda: nouvelle not in b.fenetres(), 10, message="« %s » fermée" % titre, bureau=b,
                        nom=capture + "_fermeture")


if __name__ == "__main__":
    unittest.main()
