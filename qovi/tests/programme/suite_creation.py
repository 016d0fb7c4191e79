"""The tournament dialog of the desktop manager where the arbiter reads it: "Nouveau Tournoi..." opened again
after a tournament was created comes up centred on the main window and whole, as the first time: each control
it shows inside the window (GTK keeps a window at least its content's size, which may differ by a few pixels
from one opening to the next). The main window keeps its place on the screen at each tournament made, and the
place it keeps for the next start is the one it has."""

import json
import os
import re
import subprocess
import time
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
TITRE_PRINCIPAL = r"^Qovi(?! - )"
CREATION = "Création d'un Tournoi"


def rectangle(bureau, fenetre):
    """(x, y, width, height) of a window on the screen, as the window manager placed it."""
    sortie = bureau.x("xdotool", "getwindowgeometry", str(fenetre))
    x, y = map(int, re.search(r"Position: (-?\d+),(-?\d+)", sortie).groups())
    largeur, hauteur = map(int, re.search(r"Geometry: (\d+)x(\d+)", sortie).groups())
    return x, y, largeur, hauteur


def place_tenue(bureau, fenetre):
    """The window's rectangle once it holds over a short wait: on a busy machine the window manager may still
    be framing it, and the program's own placing after the show may come late."""
    vues = []

    def tenue():
        vues.append((time.monotonic(), rectangle(bureau, fenetre)))
        depuis = [v for t, v in vues if t >= vues[-1][0] - pilote.COURT]
        tenu = vues[0][0] <= vues[-1][0] - pilote.COURT and len(set(depuis)) == 1
        return vues[-1][1] if tenu else None

    return jusqu_a(tenue, 10, message="géométrie", bureau=bureau)


def cadre_reel(bureau, fenetre):
    """(x, y, width, height) of the frame the window manager put around the window, as the X server has it."""
    with pilote.serveur_x(bureau.env["DISPLAY"], "le cadre de la fenêtre") as d:
        racine = d.screen().root
        cadre = d.create_resource_object("window", fenetre)
        while (parent := cadre.query_tree().parent).id != racine.id:
            cadre = parent
        g = cadre.get_geometry()
        return g.x, g.y, g.width + 2 * g.border_width, g.height + 2 * g.border_width


def nom_du_tournoi(fichier):
    """The tournament's name once its file is written whole; none before."""
    try:
        lignes = pilote.sqlite(fichier, "SELECT Value FROM INFO WHERE Variable = 'Nom'")
    except Exception:
        return None
    return lignes[0][0] if lignes else None


def ecran(bureau):
    largeur, hauteur = bureau.x("xdotool", "getdisplaygeometry").split()
    return int(largeur), int(hauteur)


@unittest.skipUnless(QOVI, "QOVI_PROGRAMME : le programme construit")
class NouveauTournoi(unittest.TestCase):
    def setUp(self):
        self.bureau = Bureau("qovi_creation").__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)

    def ouvrir_creation(self, qovi):
        b = self.bureau
        qovi.menu("Fichier", "Nouveau Tournoi...")
        accessible = qovi.fenetre(CREATION)
        fenetre = b.attendre_fenetre(CREATION)
        # Placed once the window manager has shown it and the program had its say.
        jusqu_a(lambda: pilote.bouton(accessible, "Enregistrer") is not None, 20, message="dialogue affiché",
                bureau=b, nom="creation")
        return accessible, fenetre

    def activer_nouvelle(self, avant):
        """The window opened since `avant` (the top-level windows then), activated: the keys go to it."""
        b = self.bureau
        fenetre = jusqu_a(lambda: ([f for f in b.fenetres() if f not in avant] or [None])[-1],
                          message="la fenêtre ouverte", bureau=b, nom="nouvelle")

        def active():
            b.activer(fenetre)
            return b.fenetre_active() == fenetre

        jusqu_a(active, message="la fenêtre ouverte active", bureau=b, nom="active")
        return fenetre

    def controler_place(self, accessible, fenetre, principale):
        b = self.bureau
        x, y, largeur, hauteur = place_tenue(b, fenetre)
        px, py, plargeur, phauteur = rectangle(b, principale)
        ecran_largeur, ecran_hauteur = ecran(b)
        self.assertGreaterEqual(x, 0)
        self.assertGreaterEqual(y, 0)
        self.assertLessEqual(x + largeur, ecran_largeur)
        self.assertLessEqual(y + hauteur, ecran_hauteur)
        # Centred on the main window, the title bar and frame borders allowed for.
        self.assertLessEqual(abs((x + largeur / 2) - (px + plargeur / 2)), 30, (x, y, largeur, hauteur))
        # Placed from the main window's place as it stands on the screen: a place read a title bar low after the
        # first dialog puts the second one some 35 px low.
        self.assertLessEqual(abs((y + hauteur / 2) - (py + phauteur / 2)), 25, (x, y, largeur, hauteur))
        # Whole: each control the form shows lies inside the window, the bottom row's buttons included.
        dehors = []
        for e in pilote.trouver(accessible, roles=pilote.CHAMPS + ("push button", "toggle button", "label")):
            ex, ey, el, eh = pilote.etendue(e)
            if el > 0 and eh > 0 and not (x - 1 <= ex and ex + el <= x + largeur + 1 and y - 1 <= ey
                                          and ey + eh <= y + hauteur + 1):
                dehors.append((pilote.nom(e) or pilote.role(e), (ex, ey, el, eh)))
        self.assertEqual(dehors, [], (x, y, largeur, hauteur))
        self.assertIsNotNone(pilote.bouton(accessible, "Fermer"))

    def test_le_second_nouveau_tournoi_s_ouvre_centre_et_entier(self):
        b = self.bureau
        qovi = Programme(b, QOVI)
        principale = b.attendre_fenetre(TITRE_PRINCIPAL, 60)
        creation, fenetre = self.ouvrir_creation(qovi)
        b.capturer("premiere_creation")
        self.controler_place(creation, fenetre, principale)
        b.remplir(creation, (("Nom", "Open du test"), ("Lieu", "Brest")))
        b.touches("Tab")
        b.cliquer_element(pilote.bouton(creation, "Enregistrer"))
        jusqu_a(lambda: next(pilote.trouver(qovi.app(), roles=("file chooser",)), None), 10,
                message="choix du fichier", bureau=b, nom="choix")
        chemin = os.path.join(b.env["HOME"], "premier.dade")
        # Pasted, not typed: the completion list that opens on the way can eat typed keys.
        qovi.choisir_fichier(chemin)
        jusqu_a(lambda: os.path.exists(chemin), 20, message="tournoi créé", bureau=b, nom="cree")
        jusqu_a(lambda: not b.fenetres(CREATION), 20, message="dialogue fermé", bureau=b, nom="ferme")
        creation, fenetre = self.ouvrir_creation(qovi)
        b.capturer("seconde_creation")
        self.controler_place(creation, fenetre, principale)

    def creer(self, qovi, nom, fichier):
        """A tournament made through Fichier > Nouveau Tournoi... and opened."""
        b = self.bureau
        creation, _ = self.ouvrir_creation(qovi)
        b.remplir(creation, (("Nom", nom), ("Lieu", "Brest")))
        b.touches("Tab")
        b.cliquer_jusqu_a(lambda: pilote.bouton(creation, "Enregistrer"),
                          lambda: next(pilote.trouver(qovi.app(), roles=("file chooser",)), None),
                          "choix du fichier", nom="choix")
        qovi.choisir_fichier(fichier)
        jusqu_a(lambda: nom_du_tournoi(fichier) == nom, message="tournoi créé", bureau=b, nom="cree")
        jusqu_a(lambda: not b.fenetres(CREATION), message="dialogue fermé", bureau=b, nom="ferme")
        # Open once the window menu lists it (the menus are in the tree, shown or not).
        entree = r"^\d+ %s$" % re.escape(os.path.splitext(os.path.basename(fichier))[0])
        jusqu_a(lambda: next(pilote.trouver(qovi.app(), roles=("check menu item",), motif=entree, visibles=False),
                             None), message="le tournoi ouvert", bureau=b, nom="ouvert")

    def test_la_fenetre_principale_garde_sa_place_a_chaque_nouveau_tournoi(self):
        b = self.bureau
        qovi = Programme(b, QOVI)
        principale = b.attendre_fenetre(TITRE_PRINCIPAL, 60)
        x, y, _, _ = place_tenue(b, principale)
        # Each dialog the window manager lets go leaves the toolkit a wrong place for the window: moved back
        # there, it would go down by its title bar at each tournament from the second on.
        for n in (1, 2, 3):
            self.creer(qovi, "Open %d" % n, os.path.join(b.env["HOME"], "open%d.dade" % n))
            b.capturer("place_apres_creation_%d" % n)
            # The tab may widen the window; it stays where it was.
            self.assertEqual(place_tenue(b, principale)[:2], (x, y), n)

    def test_la_place_gardee_a_la_fermeture_est_celle_de_la_fenetre(self):
        """After a tournament made (its dialog let go), then the window moved by the arbiter: the place saved
        at Fichier > Quitter for the next start is the one the window has on the screen."""
        b = self.bureau
        qovi = Programme(b, QOVI)
        principale = b.attendre_fenetre(TITRE_PRINCIPAL, 60)
        self.creer(qovi, "Open gardé", os.path.join(b.env["HOME"], "garde.dade"))
        b.x("xdotool", "windowmove", "--sync", str(principale), "120", "90")
        place_tenue(b, principale)
        cadre = cadre_reel(b, principale)
        b.capturer("place_avant_fermeture")
        qovi.menu("Fichier", "Quitter")
        pilote.attendre_fin(qovi.processus, "qovi")
        with open(os.path.join(b.env["APPDATA"], "brisquel", "qovi", "config.json"), encoding="utf-8") as f:
            self.assertEqual(json.load(f).get("window"), [*cadre, False])

    def test_refait_sous_le_meme_nom_rien_ne_manque(self):
        """A tournament deleted and made again under its name through Nouveau Tournoi..., with the same
        registrations: the old entry journal is set aside and the new tab tells no missing entry; a line of the old
        tournament in the journal is not this one's, a line written on this one is (the control)."""
        b = self.bureau
        chemin = os.path.join(b.env["HOME"], "open.dade")
        out = os.path.join(b.env["HOME"], "out")
        journal = os.path.join(out, "open_resultats.log")
        os.makedirs(out)

        def ligne(ref, marque=None):
            texte = "2026-12-31 10:00:00\tqovi\tpointage\t\t\t%d\t\t0\t1\tJOUEUR%d P : pointé\n" % (ref, ref)
            return ("# fichier %s\n" % marque if marque else "") + texte

        with open(journal, "w", encoding="utf-8") as f:
            f.write(ligne(2))  # the deleted tournament's, written before identities
        qovi = Programme(b, QOVI)
        b.attendre_fenetre(TITRE_PRINCIPAL, 60)
        creation, _ = self.ouvrir_creation(qovi)
        b.remplir(creation, (("Nom", "Open refait"), ("Lieu", "Brest")))
        b.touches("Tab")
        b.cliquer_element(pilote.bouton(creation, "Enregistrer"))
        jusqu_a(lambda: next(pilote.trouver(qovi.app(), roles=("file chooser",)), None), 10,
                message="choix du fichier", bureau=b, nom="choix")
        qovi.choisir_fichier(chemin)
        jusqu_a(lambda: nom_du_tournoi(chemin) == "Open refait", 20, message="tournoi créé", bureau=b, nom="cree")
        self.assertFalse(os.path.exists(journal))
        self.assertEqual(len([n for n in os.listdir(out) if n.startswith("open_resultats.log.precedent-")]), 1)
        qovi.processus.kill()
        qovi.processus.wait()
        # The same registrations, and the journal of the old tournament of this name as it stood when deleted.
        identite = pilote.sqlite(chemin, "PRAGMA application_id")[0][0] & 0xFFFFFFFF
        self.assertNotEqual(identite, 0)
        import sqlite3
        with sqlite3.connect(chemin) as base:
            for ref in range(2, 6):
                base.execute("INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo) VALUES (?, ?, 'P', 1800)",
                             (ref, "JOUEUR%d" % ref))
        base.close()
        with open(journal, "w", encoding="utf-8") as f:
            f.write(ligne(2, "%08x" % (identite ^ 1)) + ligne(3, "%08x" % (identite ^ 1)))
        qovi = Programme(b, QOVI, chemin)
        jusqu_a(lambda: "Joueurs" in qovi.textes(TITRE_PRINCIPAL), 60, message="l'onglet du tournoi", bureau=b,
                nom="onglet")

        def avis():
            return [t for t in pilote.textes(qovi.app()) if "manque(nt) au fichier" in t]

        # The control: a check-in acknowledged on this tournament and missing from its file is told.
        with open(journal, "a", encoding="utf-8") as f:
            f.write(ligne(4, "%08x" % identite))
        vus = jusqu_a(avis, 60, message="l'avis de la saisie manquante", bureau=b, nom="avis")
        b.capturer("refait")
        self.assertTrue(any("⚠ 1 saisie(s) enregistrée(s)" in t for t in vus), vus)

    def test_dossier_courant_protege_propose_ailleurs_et_refus_garde_le_formulaire(self):
        """Started from a folder the user cannot write (a checkout, a system folder): the chooser proposes a
        folder he can write; a file refused brings the form back as it was filled."""
        b = self.bureau
        protege = os.path.join(b.dossier, "protege")
        os.makedirs(protege)
        # Read-only even for root: a read-only file system mounted there.
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "ro,size=64k", "tmpfs", protege],
                          capture_output=True).returncode != 0:
            self.skipTest("mount refused: a folder nobody can write cannot be made here")
        self.addCleanup(subprocess.run, ["umount", "-l", protege])
        qovi = Programme(b, QOVI, cwd=protege)
        b.attendre_fenetre(TITRE_PRINCIPAL, 60)

        creation, _ = self.ouvrir_creation(qovi)
        b.remplir(creation, (("Nom", "Open proposé"), ("Lieu", "Brest")))
        b.touches("Tab")
        b.cliquer_element(pilote.bouton(creation, "Enregistrer"))
        jusqu_a(lambda: next(pilote.trouver(qovi.app(), roles=("file chooser",)), None), 10,
                message="choix du fichier", bureau=b, nom="choix")
        b.touches("Return")  # the name and folder proposed, taken as they are
        propose = os.path.join(b.env["HOME"], "brest.dade")
        jusqu_a(lambda: nom_du_tournoi(propose) == "Open proposé", 20,
                message="tournoi créé dans un dossier accessible", bureau=b, nom="propose")

        creation, _ = self.ouvrir_creation(qovi)
        b.remplir(creation, (("Nom", "Open refusé d'abord"), ("Lieu", "Quimper")))
        b.touches("Tab")
        b.cliquer_element(pilote.bouton(creation, "Enregistrer"))
        qovi.choisir_fichier(os.path.join(protege, "quimper.dade"))
        boite = b.attendre_fenetre(r"Erreur", 20)
        b.capturer("refus")
        b.activer(boite)
        b.touches("Return")
        creation = qovi.fenetre(CREATION)
        nom = jusqu_a(lambda: pilote.champ_apres(creation, "Nom"), 20, message="formulaire rendu", bureau=b,
                      nom="rendu")
        self.assertEqual(pilote.texte(nom), "Open refusé d'abord")
        b.cliquer_element(pilote.bouton(creation, "Enregistrer"))
        chemin = os.path.join(b.env["HOME"], "quimper.dade")
        qovi.choisir_fichier(chemin)
        jusqu_a(lambda: nom_du_tournoi(chemin) == "Open refusé d'abord", 20, message="tournoi créé", bureau=b,
                nom="cree")

    def test_annuler_le_choix_ou_echap_ne_perdent_pas_le_formulaire(self):
        """Annuler in the file chooser brings the filled form back; Escape in it asks before dropping what was
        typed, No by default."""
        b = self.bureau
        qovi = Programme(b, QOVI)
        b.attendre_fenetre(TITRE_PRINCIPAL, 60)

        def tournois():
            return sorted(os.path.join(d, f) for d, _, fichiers in os.walk(b.env["HOME"]) for f in fichiers
                          if f.endswith(".dade"))

        deja = tournois()
        creation, _ = self.ouvrir_creation(qovi)
        b.remplir(creation, (("Nom", "Open gardé"), ("Lieu", "Brest")), tel_quel=True)
        b.touches("Tab")
        avant = b.fenetres()
        b.cliquer_element(pilote.bouton(creation, "Enregistrer"))
        choix = lambda: next(pilote.trouver(qovi.app(), roles=("file chooser",)), None)
        jusqu_a(choix, 10, message="choix du fichier", bureau=b, nom="choix")
        self.activer_nouvelle(avant)
        b.touches("Escape")
        jusqu_a(lambda: choix() is None, 10, message="choix annulé", bureau=b, nom="annule")
        creation = qovi.fenetre(CREATION)
        nom = jusqu_a(lambda: pilote.champ_apres(creation, "Nom"), 20, message="formulaire rendu", bureau=b,
                      nom="rendu")
        self.assertEqual(pilote.texte(nom), "Open gardé")
        b.capturer("formulaire_rendu")

        question = "Fermer sans créer le tournoi"
        b.activer(b.attendre_fenetre(CREATION))
        avant = b.fenetres()
        b.touches("Escape")
        pilote.fenetre_montrant(qovi, question, bureau=b)
        self.activer_nouvelle(avant)
        b.capturer("question_echap")
        b.touches("Return")  # No, the default
        jusqu_a(lambda: not any(question in t for t in pilote.textes(qovi.app())), 10,
                message="question fermée", bureau=b, nom="non")
        creation = qovi.fenetre(CREATION)
        self.assertEqual(pilote.texte(pilote.champ_apres(creation, "Nom")), "Open gardé")

        b.activer(b.attendre_fenetre(CREATION))
        b.touches("Escape")
        boite = pilote.fenetre_montrant(qovi, question, bureau=b)
        b.cliquer_element(pilote.bouton(boite, "Oui"))
        jusqu_a(lambda: not b.fenetres(CREATION), 20, message="formulaire fermé", bureau=b, nom="ferme")
        self.assertEqual(tournois(), deja, "aucun tournoi écrit")


if __name__ == "__main__":
    unittest.main()
