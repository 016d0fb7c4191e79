"""The programs as an arbiter first sees them on a 1600x1000 screen: qovi at the size it gives its window
with a tournament open, the new player's card whole above the status bar; at 1024x700 every page tab of a
Swiss's, a round robin's and a cup's tab clear of its bar's buttons; every button and page tab of qovi's windows and of the
companion's tool bar named for a screen reader, as its tooltip reads (a sign alone names nothing)."""

import json
import os
import shutil
import sqlite3
import unittest

import pilote
import suite_toutes_rondes
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
QOVIWEB = os.environ.get("QOVIWEB_PROGRAMME", "")
DEMO = os.environ.get("QOVI_DEMO_TOURNOI", "")
MODELE = os.environ.get("QOVI_MODELE_VIERGE", "")
BOUTONS = ("push button", "toggle button")


def parlant(nom):
    """A name a screen reader reads: its first letter, digit or sign beyond ASCII is a letter or a digit."""
    premier = next((c for c in nom if c.isalnum() or not c.isascii()), None)
    return bool(nom) and (premier is None or premier.isalnum())


def sans_nom(app):
    """The buttons and page tabs shown without a name, or named by a sign alone ("⇄"), as (role, name,
    extents)."""
    return [(pilote.role(e), pilote.nom(e), pilote.etendue(e))
            for e in pilote.trouver(app, roles=BOUTONS + ("page tab",)) if not parlant(pilote.nom(e))]


def sur(a, b):
    ax, ay, al, ah = a
    bx, by, bl, bh = b
    return ax < bx + bl and bx < ax + al and ay < by + bh and by < ay + ah


def chevauchements(app):
    """(page tab, button) of the shown tab whose extents meet."""
    onglets = [(pilote.nom(e), pilote.etendue(e)) for e in pilote.trouver(app, roles=("page tab",))]
    boutons = [(pilote.nom(e), pilote.etendue(e)) for e in pilote.trouver(app, roles=BOUTONS)]
    return [(o, x) for o, eo in onglets for x, ex in boutons if sur(eo, ex)]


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
        # The tab's bar whole while the card pane is closed (it gives its pairing buttons up to the tabs
        # when the pane narrows the tab).
        for libelle in ("Apparier la ronde", "Appariements par nom (édition)", "Appariements par table (édition)"):
            self.assertIsNotNone(pilote.attendre_element(app, libelle, b, roles=BOUTONS, nom_exact=libelle))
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
                        "Base des clubs (F6)", "Ajouter un joueur manuellement (F5)", "Fiche du joueur sélectionné"):
            self.assertIsNotNone(pilote.bouton(app, libelle), libelle)
        # The card's rating-type buttons after Elo, Rapide and Blitz: drawn by hand, named by their tooltip.
        types = [e for e in pilote.trouver(app, roles=BOUTONS, motif=r"^Type( :| de classement)")]
        self.assertEqual(len(types), 3, [pilote.nom(e) for e in types])
        self.assertEqual(sans_nom(app), [])

    def test_les_fenetres_de_l_evenement_et_de_la_creation_nommees(self):
        """The event page (its tool bar, its colour button) and the tournament dialog (the password's eye)."""
        b = self.bureau
        b.activer(self.principale)
        self.qovi.menu("Événement", "Nouvel événement")
        jusqu_a(lambda: "Couleur par défaut :" in self.qovi.textes("^Qovi"), message="la page de l'événement",
                bureau=b, nom="evenement")
        b.capturer("page_evenement")
        self.assertEqual(sans_nom(self.qovi.app()), [])
        self.qovi.menu("Fichier", "Nouveau Tournoi...")
        creation = self.qovi.fenetre("Création d'un Tournoi")
        jusqu_a(lambda: pilote.bouton(creation, "Enregistrer") is not None, message="le dialogue affiché",
                bureau=b, nom="creation")
        b.capturer("creation")
        self.assertEqual(sans_nom(creation), [])


@unittest.skipUnless(QOVIWEB and os.environ.get("QOVI_MODELE_VIERGE"), "le compagnon et le tournoi vierge")
def tournoi_de_coupe(chemin):
    """Eight players from the blank model, the side file making the tournament a cup."""
    shutil.copyfile(MODELE, chemin)
    with sqlite3.connect(chemin) as base:
        for i in range(8):
            base.execute("INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo) VALUES (?, ?, 'Prénom', ?)",
                         (i + 2, "COUPE%d" % (i + 1), 2000 - 10 * i))
    with open(os.path.splitext(chemin)[0] + ".qovi", "w", encoding="utf-8") as f:
        json.dump({"coupe": {}, "version": 1}, f)


def toutes_rondes(chemin):
    shutil.copyfile(MODELE, chemin)
    suite_toutes_rondes.toutes_rondes(chemin)


@unittest.skipUnless(QOVI and DEMO and MODELE, "QOVI_PROGRAMME, QOVI_DEMO_TOURNOI, QOVI_MODELE_VIERGE")
class OngletsA1024x700(unittest.TestCase):
    def test_a_1024x700_les_onglets_du_tournoi_entiers(self):
        """A small laptop's screen: no button of the tab's bar lies over a page tab, the card pane closed or
        open, for the three kinds of tournament (a round robin and a cup have the draw page too)."""
        for sorte, creer in (("suisse", lambda chemin: shutil.copy(DEMO, chemin)), ("toutes_rondes", toutes_rondes),
                             ("coupe", tournoi_de_coupe)):
            with self.subTest(sorte=sorte), Bureau(os.path.join("qovi_taille_par_defaut", "1024x700_" + sorte)) as b:
                chemin = os.path.join(b.env["HOME"], "open.dade")
                creer(chemin)
                qovi = Programme(b, QOVI, chemin)
                principale = b.attendre_fenetre(r"^Qovi(?! - Reprendre)")
                app = qovi.app()
                rondes = pilote.attendre_element(app, "l'onglet Rondes", b, roles=("page tab",), nom_exact="Rondes")
                b.dimensionner(principale, 1024, 700)
                b.activer(principale)
                b.cliquer_element(rondes)
                jusqu_a(lambda: pilote.selectionne(rondes), message="la page Rondes", bureau=b, nom="rondes")
                for volet in ("ferme", "ouvert"):
                    if volet == "ouvert":
                        b.touches("F5")
                        pilote.attendre_element(app, "le bouton Inscrire", b, roles=("push button",),
                                                nom_exact="Inscrire")
                    onglets = [pilote.nom(e) for e in pilote.trouver(app, roles=("page tab",))]
                    self.assertEqual(any(o.startswith("Tirage") for o in onglets), sorte != "suisse", onglets)

                    # Once the bar has been placed for the new width.
                    pilote.peut_etre(lambda: not chevauchements(app), 10)
                    b.capturer("onglets_1024x700_%s_volet_%s" % (sorte, volet))
                    self.assertEqual(chevauchements(app), [], volet)

    def test_a_1024x700_un_onglet_montre_apres_le_redimensionnement(self):
        """The card pane open, the first tab seen at 1024x700; the window widened and narrowed back to
        1024x700 while another tournament's tab is shown; then the first tab shown again (Fichier >
        Ouvrir... on its file): its bar is placed for the width it is seen at."""
        for sorte, creer, autre in (("suisse", lambda chemin: shutil.copy(DEMO, chemin), toutes_rondes),
                                    ("toutes_rondes", toutes_rondes, lambda chemin: shutil.copy(DEMO, chemin))):
            with self.subTest(sorte=sorte), Bureau(os.path.join("qovi_taille_par_defaut", "apres_" + sorte)) as b:
                chemin, chemin_autre = (os.path.join(b.env["HOME"], n) for n in ("premier.dade", "autre.dade"))
                creer(chemin)
                autre(chemin_autre)
                qovi = Programme(b, QOVI, chemin, chemin_autre)
                principale = b.attendre_fenetre(r"^Qovi(?! - Reprendre)")
                app = qovi.app()
                tirage = lambda: any(pilote.nom(e).startswith("Tirage") for e in pilote.trouver(app, roles=("page tab",)))

                def montrer(fichier, premier):
                    qovi.menu("Fichier", "Ouvrir...")
                    qovi.choisir_fichier(fichier)
                    jusqu_a(lambda: tirage() == ((sorte == "suisse") != premier), bureau=b,
                            message="le premier onglet montré" if premier else "l'autre onglet montré",
                            nom="premier" if premier else "autre")

                # The last file opened is the one shown.
                jusqu_a(lambda: tirage() == (sorte == "suisse"), message="l'autre onglet montré", bureau=b,
                        nom="autre")
                b.activer(principale)
                b.touches("F5")
                pilote.attendre_element(app, "le bouton Inscrire", b, roles=("push button",), nom_exact="Inscrire")
                b.dimensionner(principale, 1024, 700)
                # Shown once at the final size, its page tabs get no new size when shown again there.
                montrer(chemin, True)
                pilote.peut_etre(lambda: not chevauchements(app), 10)
                montrer(chemin_autre, False)
                b.dimensionner(principale, 1100, 740)
                b.dimensionner(principale, 1024, 700)
                montrer(chemin, True)
                pilote.peut_etre(lambda: not chevauchements(app), 10)
                b.capturer("onglets_1024x700_apres_" + sorte)
                self.assertEqual(chevauchements(app), [])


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
