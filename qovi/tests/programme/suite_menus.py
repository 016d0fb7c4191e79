"""Every entry of every menu of the desktop manager as built, with no tournament open and on the demo
tournament: each command is activated with real X input, whatever it opens is closed again, and none answers
that the function is not available (every module the menus reach is part of the program, the outside ones
too); the entries greyed or left out are those that the menu state greys or the settings file hides. Then
the window's edges on the full screen: the result keys' tooltips and the event page's reload button."""

import os
import re
import shutil
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
DEMO = os.environ.get("QOVI_DEMO_TOURNOI", "")
PAS_DISPONIBLE = "pas disponible"
AUCUN_PRIX = "Aucun prix défini (menu Prix > Prix du tournoi)"
TITRE_PRINCIPAL = r"^Qovi(?! - Reprendre)"
ROLES_ENTREES = ("menu item", "check menu item", "radio menu item")

# Left alone: they end the program or its tournament, or reach an outside host (update site, federation
# and FIDE downloads, web publication, the ticketing service).
PASSEES = {
    ("Fichier", "Fermer"), ("Fichier", "Fermer tout"), ("Fichier", "Quitter"),
    ("Fichier", "Mettre à jour la Base Locale..."),
    ("Tournoi", "Publier sur le site fédéral..."),
    ("Événement", "Importer depuis Billetweb..."), ("Événement", "Publier..."),
    ("Événement", "Fermer l'événement"),
    ("Corrections", "Mise à Jour depuis Site FIDE..."),
    ("Avancé", "Importer un tournoi du site fédéral..."), ("Avancé", "Importer de nouveau..."),
    ("?", "Rechercher une mise à jour..."),
}


# The event entries that act on the event shown: greyed while none is open ("Voir sur" names the site).
SUR_L_EVENEMENT = {"Modifier", "Joueurs de l'événement", "Créer le fichier d'attente", "Voir fichier d'attente",
                   "Mettre les inscriptions à jour", "Liste paramétrée...", "Statistiques",
                   "Mise à jour depuis la base FFE...", "Ouvrir les tournois", "Publier...", "Ouvrir l'emplacement",
                   "Fermer l'événement"}


def sans_evenement(menus):
    """The event entries greyed while no event is open, as this menu bar names them."""
    evenement = dict((m[0], [e[0] for e in m[2]]) for m in menus)["Événement"]
    voir = [e for e in evenement if e.startswith("Voir sur ")]
    return {("Événement", e) for e in SUR_L_EVENEMENT | set(voir[:1])}


SANS_REGLAGES = ["Fichier", "Tournoi", "Événement", "Editions", "Corrections", "Prix", "Outils", "Fenêtres", "?"]
AVEC_AVANCE = SANS_REGLAGES[:6] + ["Avancé"] + SANS_REGLAGES[6:]


def programme_avec_menus(dossier, modes):
    """The built program in a folder of its own, its settings file (read beside the program) offering the
    menu modes `modes`: the build's own settings file stays as it is for the other suites."""
    source = os.path.dirname(QOVI)
    os.makedirs(dossier)
    for nom in os.listdir(source):
        if nom not in ("qovi", "qovi.xni"):
            os.symlink(os.path.join(source, nom), os.path.join(dossier, nom))
    shutil.copy2(QOVI, os.path.join(dossier, "qovi"))
    reglages = os.path.join(source, "qovi.xni")
    with open(os.path.join(dossier, "qovi.xni"), "w", encoding="utf-8") as f:
        if os.path.exists(reglages):
            with open(reglages, encoding="utf-8") as d:
                f.write(d.read())
        f.write("\n[extra]\nmenu = %s\n" % modes)
    return os.path.join(dossier, "qovi")


def grisees(menus):
    """The greyed entries of the enabled menus."""
    return {(m, e) for m, actif_m, entrees in menus if actif_m for e, actif_e in entrees if not actif_e}


def actif(element):
    try:
        return element.get_state_set().contains(pilote.Atspi.StateType.SENSITIVE)
    except Exception:
        return False


def barre_de_menus(app):
    """The menu bar as [(top menu, enabled, [(entry, enabled)])]: submenus (recent files and folders)
    are lists of data, not commands, and are left out."""
    barre = next(pilote.trouver(app, roles=("menu bar",), visibles=False), None)
    menus = []
    for i in range(barre.get_child_count()):
        haut = barre.get_child_at_index(i)
        entrees = []
        for j in range(haut.get_child_count()):
            e = haut.get_child_at_index(j)
            if e is not None and pilote.role(e) in ROLES_ENTREES and pilote.nom(e):
                entrees.append((pilote.nom(e).replace("_", ""), actif(e)))
        menus.append((pilote.nom(haut).replace("_", ""), actif(haut), entrees))
    return menus


@unittest.skipUnless(QOVI and DEMO, "QOVI_PROGRAMME et QOVI_DEMO_TOURNOI : le programme construit")
class Menus(unittest.TestCase):
    def setUp(self):
        # One capture folder a test: the step numbers of two walks never meet.
        self.bureau = b = Bureau(os.path.join("qovi_menus", self._testMethodName)).__enter__()
        self.addCleanup(b.__exit__, None, None, None)
        self.journal_lancements = b.noter_ouvertures()

    def lancements(self):
        try:
            with open(self.journal_lancements) as f:
                return f.read().splitlines()
        except OSError:
            return []

    def demarrer(self, *arguments, programme=QOVI):
        self.qovi = Programme(self.bureau, programme, *arguments, nom_bus="qovi")
        self.addCleanup(self.qovi.arreter)
        self.principale = self.bureau.attendre_fenetre(TITRE_PRINCIPAL)
        self.bureau.dimensionner(self.principale)

    def textes_ouverts(self):
        """The texts of the program's windows other than the main one (the boxes are named by their kind,
        not their title), once they show some."""
        principale = self.bureau.titre(self.principale)

        def lire():
            app = self.qovi.app()
            textes = []
            for i in range(app.get_child_count()):
                cadre = app.get_child_at_index(i)
                if cadre is not None and pilote.visible(cadre) and pilote.nom(cadre) != principale:
                    textes += pilote.textes(cadre)
            return textes
        return pilote.peut_etre(lire) or []

    def fermer_ouvertes(self, avant, capture):
        """Escape, then the window manager's close, on each window the command left, the top one first."""
        b = self.bureau
        for _ in range(8):
            nouvelles = [f for f in b.fenetres() if f not in avant]
            if not nouvelles:
                return
            f = nouvelles[-1]
            b.activer(f)
            b.touches("Escape")
            if pilote.peut_etre(lambda: f not in b.fenetres()):
                continue
            # Escape may have been slow, not refused: the window manager's close only for the window still there.
            if f in b.fenetres():
                b.activer(f)
                b.touches("alt+F4")
                pilote.peut_etre(lambda: f not in b.fenetres(), pilote.DELAI)
        b.capturer(capture + "_reste")
        raise pilote.Echec("fenêtres restées ouvertes : %s" % [b.titre(f) for f in b.fenetres() if f not in avant])

    def statut(self):
        """What the status bars shown say (the main window's, the tournament tab's), as a screen reader
        reads them."""
        return [t for barre in pilote.trouver(self.qovi.app(), roles=("status bar",)) for t in pilote.textes(barre)]

    def activer(self, menu, entree):
        """The entry clicked with the mouse: the texts of what it opened or said, each window closed again."""
        b = self.bureau
        avant = b.fenetres()
        lancements = len(self.lancements())
        statut = self.statut()
        b.activer(self.principale)
        self.qovi.menu(menu, entree)
        # A window, a file handed to the desktop, or an answer in the status bar; or nothing to see.
        pilote.peut_etre(lambda: [f for f in b.fenetres() if f not in avant] or len(self.lancements()) > lancements
                         or self.statut() != statut)
        nouvelles = [f for f in b.fenetres() if f not in avant]
        apres = self.statut()
        textes = apres + (self.textes_ouverts() if nouvelles else [])
        if nouvelles or apres != statut:
            b.capturer(re.sub(r"\W+", "_", "menu_%s_%s" % (menu, entree)).strip("_").lower())
        self.fermer_ouvertes(avant, "menu")
        return textes

    def parcourir(self, menus):
        """Every enabled entry of the enabled menus, but those left alone; the entries whose answer says
        that the function is not available."""
        refusees = []
        self.reponses = {}
        # The event page, once shown, hides the tournament from the menus: the event menu comes last.
        for menu, menu_actif, entrees in sorted(menus, key=lambda m: m[0] == "Événement"):
            for entree, entree_active in entrees:
                if menu_actif and entree_active and (menu, entree) not in PASSEES:
                    self.reponses[menu, entree] = textes = self.activer(menu, entree)
                    if any(PAS_DISPONIBLE in t for t in textes):
                        refusees.append(menu + " > " + entree)
        return refusees

    def test_sans_tournoi(self):
        """The tournament menus and entries and the entries on the event greyed, the advanced and export-only
        entries left out."""
        self.demarrer()
        # The status bar is read as a screen reader reads it.
        jusqu_a(lambda: any("Moteur : " in t for t in self.statut()), message="la barre d'état",
                bureau=self.bureau, nom="barre_d_etat")
        menus = barre_de_menus(self.qovi.app())
        self.assertEqual([m[0] for m in menus], SANS_REGLAGES)
        self.assertEqual({m[0] for m in menus if not m[1]}, {"Tournoi", "Editions", "Corrections", "Prix"})
        self.assertEqual(grisees(menus), {
            ("Fichier", "Fermer"), ("Fichier", "Fermer tout"), ("Fichier", "Enregistrer Sous..."),
            ("Fichier", "Annuler"), ("Outils", "Contrôler la cohérence..."),
            ("Outils", "Meilleures perfs de la ronde"), ("Outils", "Meilleures perfs et surprises"),
            ("Outils", "Tirage au sort..."), ("Outils", "Anniversaires")} | sans_evenement(menus))
        # Each tool-bar button named for a screen reader, as its tooltip reads.
        barre = pilote.attendre_element(self.qovi.app(), "la barre d'outils", self.bureau, roles=("tool bar",))
        boutons = [e for e in pilote.parcourir(barre) if pilote.role(e) in ("push button", "toggle button")]
        self.assertGreater(len(boutons), 10)
        self.assertEqual([pilote.role(e) for e in boutons if not pilote.nom(e)], [])
        self.assertIn("Nouveau tournoi", [pilote.nom(e) for e in boutons])
        editions = dict((m[0], [e[0] for e in m[2]]) for m in menus)["Editions"]
        self.assertNotIn("Export JCH", editions)
        self.assertNotIn("Export JSON complet", editions)
        self.assertEqual(self.parcourir(menus), [])

    def test_tournoi_de_demonstration(self):
        """A Swiss tournament at its second round, with the advanced and export menus of the settings
        file: only the round-robin and cup editions, the undo and the entries on the event are greyed."""
        b = self.bureau
        programme = programme_avec_menus(os.path.join(b.dossier, "programme"), "admin, supra")
        dossier = os.path.join(b.env["HOME"], "tournois")
        os.makedirs(dossier)
        tournoi = os.path.join(dossier, os.path.basename(DEMO))
        shutil.copyfile(DEMO, tournoi)
        self.demarrer(tournoi, programme=programme)
        jusqu_a(lambda: "Rondes" in self.qovi.textes("^Qovi"), 30, message="l'onglet du tournoi", bureau=b,
                nom="ouverture")
        menus = barre_de_menus(self.qovi.app())
        self.assertEqual([m[0] for m in menus], AVEC_AVANCE)
        self.assertTrue(all(m[1] for m in menus))
        self.assertEqual(grisees(menus), {
            ("Fichier", "Annuler"), ("Editions", "Appariements toutes rondes"), ("Editions", "Grille Berger"),
            ("Editions", "Tableau de la coupe...")} | sans_evenement(menus))
        editions = dict((m[0], [e[0] for e in m[2]]) for m in menus)["Editions"]
        self.assertIn("Export JCH", editions)
        self.assertIn("Export JSON complet", editions)
        self.assertEqual(self.parcourir(menus), [])
        # A command with nothing to do answers in the status bar only.
        self.assertTrue(any(AUCUN_PRIX in t for t in self.reponses["Prix", "Liste des Prix"]),
                        self.reponses["Prix", "Liste des Prix"])


@unittest.skipUnless(QOVI and os.environ.get("QOVI_MODELE_VIERGE"), "le programme construit et le tournoi vierge")
class Bords(unittest.TestCase):
    """The window's edges on a 1600-px screen: the result keys at the right end, the card pane open beside
    an event page."""

    def setUp(self):
        from boite_noire.outils import creer_evenement

        self.bureau = b = Bureau(os.path.join("qovi_bords", self._testMethodName)).__enter__()
        self.addCleanup(b.__exit__, None, None, None)
        self.evenement, tournoi = creer_evenement(os.path.join(b.env["HOME"], "ev"), 2)
        self.qovi = Programme(b, QOVI, tournoi)
        self.addCleanup(self.qovi.arreter)
        self.principale = b.attendre_fenetre(TITRE_PRINCIPAL)
        x, y = (int(v) for v in b.xprop_racine("_NET_DESKTOP_GEOMETRY").split("=")[1].split(","))
        b.dimensionner(self.principale, x, y - 40)
        jusqu_a(lambda: "Rondes" in self.qovi.textes("^Qovi"), 30, message="l'onglet du tournoi", bureau=b,
                nom="bords_ouverture")

    def test_infobulles_des_touches_de_resultat_dans_l_ecran(self):
        b = self.bureau
        app = self.qovi.app()
        b.cliquer_element(next(pilote.trouver(app, roles=("page tab",), nom_exact="Rondes")))
        # The first table selected: the right pane shows the result keys.
        sr = jusqu_a(lambda: next(pilote.trouver(app, roles=("label",), motif=r"^SR :"), None), 10,
                     message="la liste des tables", bureau=b, nom="bords_tables")
        x, y, l, h = pilote.etendue(sr.get_parent().get_parent())
        b.cliquer(x + l / 2, y + 35)
        noms = ("1-0", "1/2", "0-1", "1-F", "F-1", "F-F", "0-0", "Effacer")
        touches = jusqu_a(lambda: [e for e in pilote.trouver(app, roles=("push button",)) if pilote.nom(e) in noms],
                          10, message="les touches de résultat", bureau=b, nom="bords_touches")
        self.assertEqual(len(touches), len(noms))
        for touche in touches:
            with self.subTest(touche=pilote.nom(touche)):
                x, y, l, h = pilote.etendue(touche)
                pas = iter(range(10**6))

                def survoler():
                    # Moved a pixel again while no tooltip shows: a busy toolkit may have let the first
                    # motion pass without starting its tooltip's timer.
                    b.x("xdotool", "mousemove", "--sync", str(x + l // 2 + next(pas) % 3), str(y + h // 2))
                    return pilote.peut_etre(lambda: (lambda r: r if r[0] else None)(pilote.bulles(b.env)), 3)
                vues, (largeur, hauteur) = jusqu_a(survoler, message="l'infobulle de " + pilote.nom(touche),
                                                   bureau=b, nom="bulle")
                for bx, by, bl, bh in vues:
                    self.assertTrue(0 <= bx and bx + bl <= largeur and 0 <= by and by + bh <= hauteur,
                                    (bx, by, bl, bh))
                b.x("xdotool", "mousemove", "--sync", "700", "500")
                jusqu_a(lambda: not pilote.bulles(b.env)[0], 5, message="infobulle cachée", bureau=b, nom="bulle")
        b.capturer("bords_infobulles")

    def bouton_du_volet(self):
        """The left strip's button that opens and closes the players pane, the first under the tool bar."""
        boutons = [e for e in pilote.trouver(self.qovi.app(), roles=("push button", "toggle button"))
                   if pilote.etendue(e)[0] < 40 and pilote.etendue(e)[1] > 85]
        return min(boutons, key=lambda e: pilote.etendue(e)[1])

    def verifier_recharger(self, etape):
        """The event page's reload button shown at the right end of its tab row, inside the window."""
        b, qovi = self.bureau, self.qovi
        recharger = jusqu_a(lambda: pilote.bouton(qovi.app(), "Recharger"), 5, message="Recharger " + etape,
                            bureau=b, nom="bords_recharger")
        b.capturer("bords_" + etape)
        fx, fy, fl, fh = pilote.etendue(pilote.fenetre_accessible(qovi.app(), "^Qovi"))
        rx, ry, rl, rh = pilote.etendue(recharger)
        self.assertTrue(fx <= rx and rx + rl <= fx + fl and rl > 40, (etape, rx, ry, rl, rh))
        joueurs = next(pilote.trouver(qovi.app(), roles=("page tab",), nom_exact="Joueurs"))
        jx, jy, jl, jh = pilote.etendue(joueurs)
        self.assertGreater(rx, jx + jl, etape + " : à droite des onglets")
        return joueurs

    def test_recharger_avec_la_fiche_ouverte(self):
        """The event page beside the open card, then shown again after the players pane was closed while
        the tournament was shown: its reload button stays at the right end of its tab row, and the players
        view's "Réaffecter..." keeps its label."""
        b, qovi = self.bureau, self.qovi
        b.activer(self.principale)
        qovi.menu("Événement", "Ouvrir un événement...")
        qovi.choisir_fichier(self.evenement)
        jusqu_a(lambda: pilote.bouton(qovi.app(), "Recharger"), 15, message="la page de l'événement", bureau=b,
                nom="bords_evenement")
        b.activer(self.principale)
        b.touches("F5")
        jusqu_a(lambda: pilote.bouton(qovi.app(), "Inscrire"), 10, message="la fiche", bureau=b, nom="bords_fiche")
        b.cliquer_element(self.verifier_recharger("fiche_ouverte"))
        reaffecter = jusqu_a(lambda: pilote.bouton(qovi.app(), "Réaffecter..."), 10, message="Réaffecter...",
                             bureau=b, nom="bords_reaffecter")
        self.assertGreater(pilote.etendue(reaffecter)[2], 60)
        self.verifier_recharger("joueurs_de_l_evenement")
        for etape in ("volet_ferme", "volet_rouvert"):
            b.activer(self.principale)
            qovi.menu("Fenêtres", "1 A")
            jusqu_a(lambda: pilote.bouton(qovi.app(), "Recharger") is None, 5, message="le tournoi montré",
                    bureau=b, nom="bords_tournoi")
            onglets = lambda: pilote.etendue(next(pilote.trouver(qovi.app(), roles=("page tab",), nom_exact="Joueurs")))
            avant = onglets()
            b.cliquer_element(self.bouton_du_volet())
            jusqu_a(lambda: onglets() != avant, message="le volet " + etape, bureau=b, nom="bords_volet")
            b.activer(self.principale)
            qovi.menu("Événement", "Joueurs de l'événement")
            self.verifier_recharger(etape)

if __name__ == "__main__":
    unittest.main()
