"""The four outside windows of the desktop manager, reached from the built program's menus as an arbiter
reaches them, each checked by one figure it gives on the demo tournament after two rounds: the first general
prize to a leader, a club's score, the support archive's members, and a round simulated on a copy while the
tournament file keeps its bytes."""

import glob
import hashlib
import os
import re
import shutil
import sqlite3
import unittest
import zipfile

import pilote
from pilote import Bureau, Programme, jusqu_a
from suite_menus import programme_avec_menus

QOVI = os.environ.get("QOVI_PROGRAMME", "")
DEMO = os.environ.get("QOVI_DEMO_TOURNOI", "")
PAS_DISPONIBLE = "pas disponible"
POINTS = {3: 1.0, 2: 0.5, 1: 0.0}  # result codes of a played game
CLUBS = {2: "Cercle A", 3: "Cercle A", 4: "Cercle A", 5: "Cercle B", 6: "Cercle B"}


def points_ecrits(v):
    """As the program writes points: halves with "½"."""
    entier, demi = int(v), v - int(v) > 0.25
    return (str(entier) if entier or not demi else "") + ("½" if demi else "")


def empreinte(chemin):
    with open(chemin, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


@unittest.skipUnless(QOVI and DEMO, "QOVI_PROGRAMME et QOVI_DEMO_TOURNOI : le programme construit")
class Modules(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.bureau = b = Bureau("qovi_modules").__enter__()
        try:
            cls.ouvertures = b.noter_ouvertures()
            # The simulation's copy goes to the temporary folder: one of this desktop's, to be found.
            b.env["TMPDIR"] = os.path.join(b.dossier, "tmp")
            os.makedirs(b.env["TMPDIR"])
            dossier = os.path.join(b.env["HOME"], "tournois")
            os.makedirs(dossier)
            cls.tournoi = os.path.join(dossier, "demo.dade")
            shutil.copyfile(DEMO, cls.tournoi)
            with sqlite3.connect(cls.tournoi) as c:
                for ref, club in CLUBS.items():
                    c.execute("UPDATE JOUEUR SET Club = ? WHERE Ref = ?", (club, ref))
            programme = programme_avec_menus(os.path.join(b.dossier, "programme"), "admin")
            cls.qovi = Programme(b, programme, cls.tournoi, nom_bus="qovi")
            cls.principale = b.attendre_fenetre(r"^Qovi(?! - Reprendre)")
            b.dimensionner(cls.principale)
            jusqu_a(lambda: "Rondes" in cls.qovi.textes("^Qovi"), message="l'onglet du tournoi", bureau=b,
                    nom="modules_ouverture")
        except Exception:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        if hasattr(cls, "qovi"):
            cls.qovi.arreter()
        cls.bureau.__exit__(None, None, None)

    def setUp(self):
        self.avant = set(self.bureau.fenetres())
        self.addCleanup(self.fermer_les_nouvelles)

    def fermer_les_nouvelles(self):
        """What a test left open (a failed one) closed, so that the next finds the main window free."""
        b = self.bureau
        for f in reversed([f for f in b.fenetres() if f not in self.avant]):
            for touche in ("Escape", "alt+F4"):
                if f not in b.fenetres():
                    break
                b.activer(f)
                b.touches(touche)
                pilote.peut_etre(lambda: f not in b.fenetres())

    def points(self):
        """Each player's points after the two rounds played, counted from the file's results."""
        lignes = pilote.sqlite(self.tournoi, "SELECT Ref, Nom, Rd01Res, Rd02Res FROM JOUEUR WHERE Ref > 1")
        return {ref: (nom, sum(POINTS[r] for r in resultats)) for ref, nom, *resultats in lignes}

    def ouvrir(self, chemin, titre):
        """The window a menu entry opens, once it shows its texts, none saying that it is not available."""
        b = self.bureau
        b.activer(self.principale)
        self.qovi.menu(*chemin)
        fenetre = self.qovi.fenetre(titre)
        jusqu_a(lambda: pilote.textes(fenetre), message="les textes de « %s »" % titre, bureau=b, nom="module")
        self.assertFalse([t for t in pilote.textes(fenetre) if PAS_DISPONIBLE in t])
        return fenetre

    def test_prix_du_tournoi_le_premier_prix_a_un_meneur(self):
        b = self.bureau
        fenetre = self.ouvrir(("Prix", "Prix du tournoi..."), "Prix du tournoi")
        x, y, l, h = pilote.etendue(next(pilote.trouver(fenetre, roles=("scroll pane",))))
        b.cliquer(x + 60, y + 35)  # "Général", the first line
        prix = pilote.champ_apres(fenetre, "Prix :")
        jusqu_a(lambda: prix.get_state_set().contains(pilote.Atspi.StateType.EDITABLE), message="le prix modifiable",
                bureau=b, nom="prix_general")
        b.cliquer_element(prix)
        b.touches("ctrl+a")
        b.taper("100")
        b.touches("Tab")
        b.cliquer_element(pilote.bouton(fenetre, "Aperçu"))
        apercu = max(pilote.trouver(fenetre, roles=("text",)), key=lambda e: pilote.etendue(e)[3])
        texte = jusqu_a(lambda: "100" in pilote.texte(apercu) and pilote.texte(apercu), message="l'aperçu",
                        bureau=b, nom="prix_apercu")
        b.capturer("prix_apercu")
        ligne = next(l for l in texte.splitlines() if "100" in l)
        points = self.points()
        meilleur = max(p for _, p in points.values())
        meneurs = [nom.casefold() for nom, p in points.values() if p == meilleur]
        self.assertTrue(any(nom in ligne.casefold() for nom in meneurs), (ligne, meneurs))
        b.cliquer_element(pilote.bouton(fenetre, "Annuler"))
        jusqu_a(lambda: not b.fenetres("Prix du tournoi"), message="prix fermé", bureau=b, nom="prix_fermeture")

    def test_classement_par_clubs_le_score_d_un_club(self):
        """Teams of at most six: every player of these small clubs is in its team, whose score is the sum of
        their points."""
        b = self.bureau
        fenetre = self.ouvrir(("Editions", "Classement par clubs..."), "Classement par clubs")
        b.capturer("clubs")
        b.cliquer_element(pilote.bouton(fenetre, "Afficher le classement"))
        page = os.path.join(os.path.dirname(self.tournoi), "out", "demo_Clubs.htm")
        jusqu_a(lambda: os.path.exists(page) and page in " ".join(self.lire_ouvertures()), message="la page des clubs",
                bureau=b, nom="clubs_page")
        with open(page, encoding="utf-8") as f:
            html = f.read()
        classement = html[html.index("Classement des équipes"):html.index("Composition des équipes")]
        points = self.points()
        for club in sorted(set(CLUBS.values())):
            with self.subTest(club=club):
                rangee = re.search(r"<td>%s</td><td[^>]*>\d+</td><td[^>]*>([^<]*)</td>" % re.escape(club), classement)
                self.assertIsNotNone(rangee, classement)
                total = sum(points[ref][1] for ref, c in CLUBS.items() if c == club)
                self.assertEqual(rangee.group(1), points_ecrits(total))

    def lire_ouvertures(self):
        try:
            with open(self.ouvertures) as f:
                return f.read().splitlines()
        except OSError:
            return []

    def test_zip_pour_le_support_ses_membres(self):
        """The archive holds the tournament, and the box names each of its members."""
        b = self.bureau
        b.activer(self.principale)
        self.qovi.menu("?", "Zip pour le support...")
        archive = os.path.join(b.env["HOME"], "support.zip")
        self.qovi.choisir_fichier(archive)
        boite = jusqu_a(lambda: next((f for f in (self.qovi.app().get_child_at_index(i)
                                                  for i in range(self.qovi.app().get_child_count()))
                                      if f is not None and pilote.visible(f)
                                      and any("Zip créé" in t for t in pilote.textes(f))), None),
                        message="la boîte du zip", bureau=b, nom="zip_boite")
        b.capturer("zip_boite")
        texte = " ".join(pilote.textes(boite))
        with zipfile.ZipFile(archive) as z:
            membres = z.namelist()
        self.assertIn("tournoi/demo.dade", membres)
        for membre in membres:
            self.assertIn(membre, texte)
        b.cliquer_element(pilote.bouton(boite, "Valider"))
        jusqu_a(lambda: not any("Zip créé" in t for t in pilote.textes(self.qovi.app())), message="boîte fermée",
                bureau=b, nom="zip_fermeture")

    def test_simulation_joue_sur_la_copie(self):
        """The next round paired and played on the copy, the tournament file's bytes as they were."""
        b = self.bureau
        avant = empreinte(self.tournoi)
        fenetre = self.ouvrir(("Avancé", "Simulation..."), "Simulation")
        b.cliquer_element(pilote.bouton(fenetre, "Jouer sur la copie"))

        def ronde_3_jouee():
            for copie in glob.glob(os.path.join(b.env["TMPDIR"], "qovi_simulation_*", "*.dade")):
                try:
                    lignes = pilote.sqlite(copie, "SELECT Rd03Adv, Rd03Res FROM JOUEUR WHERE Ref > 1")
                except sqlite3.Error:
                    continue
                if lignes and all(adv and res for adv, res in lignes):
                    return copie
            return None
        jusqu_a(ronde_3_jouee, message="la ronde 3 jouée sur la copie", bureau=b, nom="simulation")
        b.capturer("simulation")
        self.assertEqual(empreinte(self.tournoi), avant)
        self.assertEqual(pilote.sqlite(self.tournoi, "SELECT count(*) FROM JOUEUR WHERE Rd03Adv > 0")[0][0], 0)
        b.cliquer_element(pilote.bouton(fenetre, "Fermer"))
        jusqu_a(lambda: not b.fenetres(r"Simulation"), message="simulation fermée", bureau=b,
                nom="simulation_fermeture")
        self.assertEqual(empreinte(self.tournoi), avant)


if __name__ == "__main__":
    unittest.main()
