"""The programs as an arbiter first sees them on a 1600x1000 screen: qovi at the size it gives its window
with a tournament open, the new player's card whole above the status bar; every button of qovi's window
and of the companion's tool bar named for a screen reader, as its tooltip reads."""

import os
import shutil
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
QOVIWEB = os.environ.get("QOVIWEB_PROGRAMME", "")
DEMO = os.environ.get("QOVI_DEMO_TOURNOI", "")
BOUTONS = ("push button", "toggle button")


def sans_nom(app):
    """The buttons shown without a name, as (role, extents)."""
    return [(pilote.role(e), pilote.etendue(e)) for e in pilote.trouver(app, roles=BOUTONS) if not pilote.nom(e)]


@unittest.skipUnless(QOVI and DEMO, "QOVI_PROGRAMME, QOVI_DEMO_TOURNOI")
class QoviALaTailleParDefaut(unittest.TestCase):
    def setUp(self):
        self.bureau = b = Bureau("qovi_taille_par_defaut").__enter__()
        self.addCleanup(b.__exit__, None, None, None)
        chemin = os.path.join(b.env["HOME"], "open.dade")
        shutil.copy(DEMO, chemin)
        self.qovi = Programme(b, QOVI, chemin)
        self.principale = b.attendre_fenetre(r"^Qovi(?! - Reprendre)")
        jusqu_a(lambda: "Rondes" in self.qovi.textes("^Qovi"), 30, message="l'onglet du tournoi", bureau=b,
                nom="onglet")

    def test_la_fiche_entiere_et_chaque_bouton_nomme(self):
        b, app = self.bureau, self.qovi.app()
        b.activer(self.principale)
        b.touches("F5")
        inscrire = pilote.attendre_element(app, "le bouton Inscrire", b, roles=("push button",), nom_exact="Inscrire")
        effacer = pilote.attendre_element(app, "le bouton Effacer", b, roles=("push button",), nom_exact="Effacer")
        b.capturer("fiche_taille_par_defaut")
        fx, fy, fl, fh = pilote.etendue(pilote.fenetre_accessible(app, "^Qovi"))
        sx, sy, sl, sh = pilote.etendue(next(pilote.trouver(app, roles=("status bar",))))
        for bouton in (inscrire, effacer):
            x, y, l, h = pilote.etendue(bouton)
            self.assertTrue(h > 10 and fx <= x and x + l <= fx + fl and y + h <= sy,
                            "%s %s sous la barre d'état %s (fenêtre %s)"
                            % (pilote.nom(bouton), (x, y, l, h), (sx, sy, sl, sh), (fx, fy, fl, fh)))
        # The card's calendar, the left strip, the tab's bar and the main tool bar.
        self.assertIsNotNone(pilote.bouton(app, "Choisir la date dans un calendrier"))
        for libelle in ("Fermer le volet des joueurs", "Rechercher un joueur dans la base FFE (F3)",
                        "Base des clubs (F6)", "Ajouter un joueur manuellement (F5)", "Fiche du joueur sélectionné",
                        "Apparier la ronde", "Appariements par nom (édition)", "Appariements par table (édition)"):
            self.assertIsNotNone(pilote.bouton(app, libelle), libelle)
        self.assertEqual(sans_nom(app), [])


@unittest.skipUnless(QOVIWEB and os.environ.get("QOVI_MODELE_VIERGE"), "le compagnon et le tournoi vierge")
class CompagnonNomme(unittest.TestCase):
    def test_chaque_bouton_de_la_barre_nomme(self):
        from boite_noire.outils import creer_evenement

        b = Bureau("qoviweb_noms").__enter__()
        self.addCleanup(b.__exit__, None, None, None)
        evenement, _ = creer_evenement(os.path.join(b.dossier, "ev"), 2)
        compagnon = Programme(b, QOVIWEB, evenement)
        b.attendre_fenetre(r"^qoviweb")
        barre = pilote.attendre_element(compagnon.app(), "la barre d'outils", b, roles=("tool bar",))
        jusqu_a(lambda: len([e for e in pilote.parcourir(barre) if pilote.role(e) in BOUTONS]) > 5,
                message="les boutons de la barre", bureau=b, nom="barre")
        b.capturer("compagnon_barre")
        boutons = [e for e in pilote.parcourir(barre) if pilote.role(e) in BOUTONS]
        self.assertEqual([(pilote.role(e), pilote.etendue(e)) for e in boutons if not pilote.nom(e)], [])
        self.assertEqual(sans_nom(compagnon.app()), [])


if __name__ == "__main__":
    unittest.main()
