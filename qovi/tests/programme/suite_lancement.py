"""The desktop manager's start and end as built: the language it speaks, the start-up dialog at the second
start, and the log viewer it started, which goes with it."""

import hashlib
import os
import shutil
import socket
import subprocess
import time
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
TITRE_PRINCIPAL = r"^Qovi"


def demarrer_qovi(bureau, *arguments):
    qovi = Programme(bureau, QOVI, *arguments)
    qovi.principale = bureau.attendre_fenetre(TITRE_PRINCIPAL + r"(?! - Reprendre)")
    return qovi


def quitter(bureau, qovi):
    qovi.menu("Fichier", "Quitter")
    jusqu_a(lambda: not qovi.vivant(), 20, message="fin de qovi", bureau=bureau, nom="fin")


def empreinte(fichier):
    with open(fichier, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def jour_choisi(bureau, calendrier):
    """The calendar's selected day, drawn in the theme's blue: its column (0 to 6) and the height of its
    middle on the screen."""
    x, y, l, h = pilote.etendue(calendrier)
    bleus = [(i, j) for j, rangee in enumerate(bureau.pixels(x, y, l, h)) for i, (r, v, b) in enumerate(rangee)
             if b > r + 100 and b > 150]
    if not bleus:
        return None
    return int(sum(i for i, _ in bleus) / len(bleus) * 7 / l), y + sum(j for _, j in bleus) / len(bleus)


def lire(chemin):
    """The text of a file, empty while it does not exist."""
    try:
        with open(chemin, encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        return ""


def port_libre():
    """A local TCP port nobody listens on at the moment."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def processus_de(executable, appdata):
    """Pids of `executable` started with this desktop's user folders."""
    trouves = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            if os.path.realpath("/proc/%s/exe" % pid) != os.path.realpath(executable):
                continue
            with open("/proc/%s/environ" % pid, "rb") as f:
                if ("APPDATA=" + appdata).encode() in f.read().split(b"\0"):
                    trouves.append(int(pid))
        except OSError:
            continue
    return trouves


@unittest.skipUnless(QOVI, "QOVI_PROGRAMME : le programme construit")
class Demarrage(unittest.TestCase):
    def setUp(self):
        self.bureau = Bureau(os.path.join("qovi_lancement", self._testMethodName)).__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)

    def test_en_francais_boutons_dates_et_calendrier(self):
        b = self.bureau
        qovi = demarrer_qovi(b)
        b.capturer("demarrage")
        qovi.menu("Fichier", "Nouveau Tournoi...")
        creation = qovi.fenetre("Création d'un Tournoi")
        b.capturer("nouveau_tournoi")
        # Today is shown day first, and a typed date is read day first.
        debut = pilote.champ_apres(creation, "Date de début")
        self.assertEqual(pilote.texte(debut), time.strftime("%d/%m/%Y"))
        # The start date's calendar: Sunday 1 March 2026 in the last column, and the first column of its
        # week is Monday 23 February.
        b.cliquer_element(debut)
        b.touches("ctrl+a")
        b.taper("01/03/2026")
        b.touches("Tab")
        b.cliquer_element(debut)
        b.touches("alt+Down")
        calendrier = jusqu_a(lambda: next(pilote.trouver(qovi.app(), roles=("calendar",)), None),
                             message="le calendrier", bureau=b, nom="calendrier")
        colonne, hauteur = jusqu_a(lambda: jour_choisi(b, calendrier), message="le jour choisi", bureau=b,
                                   nom="calendrier")
        b.capturer("calendrier")
        self.assertEqual(colonne, 6)
        x, y, l, h = pilote.etendue(calendrier)
        b.cliquer(x + l / 14, hauteur)
        jusqu_a(lambda: pilote.texte(pilote.champ_apres(creation, "Date de début")) == "23/02/2026",
                message="le lundi de la semaine choisi", bureau=b, nom="calendrier_lundi")
        b.cliquer_element(pilote.attendre_element(creation, "la date de début", b, roles=("label",), motif=r"^Date de début"))
        jusqu_a(lambda: next(pilote.trouver(qovi.app(), roles=("calendar",)), None) is None,
                message="le calendrier fermé", bureau=b, nom="calendrier_ferme")
        b.remplir(creation, (("Nom", "Open du test"), ("Lieu", "Brest"), ("Date de début", "01/03/2026"),
                             ("Date de fin", "02/03/2026")))
        b.touches("Tab")
        b.capturer("nouveau_tournoi_rempli")
        b.cliquer_element(pilote.bouton(creation, "Enregistrer"))
        choix = jusqu_a(lambda: next(pilote.trouver(qovi.app(), roles=("file chooser",)), None), 10,
                        message="choix du fichier", bureau=b, nom="choix")
        b.capturer("choix_du_fichier")
        libelles = [t.replace("_", "") for t in pilote.textes(choix)]
        self.assertIn("Annuler", libelles)
        self.assertNotIn("Cancel", libelles)
        chemin = os.path.join(b.env["HOME"], "open.dade")
        qovi.choisir_fichier(chemin)
        jusqu_a(lambda: os.path.exists(chemin), 20, message="tournoi créé", bureau=b, nom="creation")
        jusqu_a(lambda: pilote.sqlite(chemin, "SELECT [Value] FROM INFO WHERE Variable = 'DateDebut'"), 10,
                message="date enregistrée", bureau=b, nom="date")
        b.capturer("tournoi_cree")
        date = pilote.sqlite(chemin, "SELECT [Value] FROM INFO WHERE Variable = 'DateDebut'")[0][0]
        self.assertIn(date, ("01/03/2026", "2026-03-01"))

    def tournoi_demo(self):
        copie = os.path.join(self.bureau.env["HOME"], "demo.dade")
        shutil.copyfile(os.environ["QOVI_DEMO_TOURNOI"], copie)
        return copie

    def test_une_option_n_est_pas_un_fichier_pour_le_qovi_lance(self):
        """`qovi --help` while qovi is open: refused on its own terminal, nothing handed to the running desk,
        which shows no box."""
        b = self.bureau
        self.demo = self.tournoi_demo()
        qovi = demarrer_qovi(b, self.demo)
        jusqu_a(lambda: "Joueurs" in qovi.textes(TITRE_PRINCIPAL), message="l'onglet du tournoi", bureau=b,
                nom="onglet")
        fenetres = len(b.fenetres())
        for option in ("--help", "-h"):
            fin = subprocess.run([QOVI, option], env=b.env, capture_output=True, text=True, timeout=pilote.DELAI)
            self.assertEqual(fin.returncode, 2, fin.stderr)
            self.assertIn("qovi : option inconnue : " + option, fin.stderr)
        # Another tournament handed over after them, awaited open: the desk takes hand-overs in order, so a box
        # of theirs would be up by then.
        autre = os.path.join(b.env["HOME"], "autre.dade")
        shutil.copyfile(self.demo, autre)
        fin = subprocess.run([QOVI, autre], env=b.env, capture_output=True, text=True, timeout=pilote.DELAI)
        self.assertEqual(fin.returncode, 0, fin.stderr)
        jusqu_a(lambda: next(pilote.trouver(qovi.app(), roles=("check menu item",), motif=r"^\d+ autre$",
                                            visibles=False), None), message="l'autre tournoi ouvert", bureau=b,
                nom="autre")
        b.capturer("option_refusee")
        self.assertEqual(len(b.fenetres()), fenetres, [b.titre(f) for f in b.fenetres()])
        self.assertFalse(any("introuvable" in t for t in pilote.textes(qovi.app())))
        self.assertTrue(qovi.vivant())

    def test_la_boite_de_reprise_s_ouvre_au_dessus_de_la_fenetre(self):
        b = self.bureau
        qovi = demarrer_qovi(b, self.tournoi_demo())
        b.capturer("premier_lancement")
        quitter(b, qovi)
        qovi = demarrer_qovi(b)
        reprise = b.attendre_fenetre(r"Qovi - Reprendre")
        jusqu_a(lambda: b.fenetre_active() == reprise, 10, message="la reprise a le focus", bureau=b,
                nom="reprise")
        pile = b.fenetres()
        b.capturer("reprise")
        self.assertGreater(pile.index(reprise), pile.index(qovi.principale), [b.titre(f) for f in pile])

    def test_la_visionneuse_lancee_finit_avec_qovi(self):
        b = self.bureau
        visionneuse = os.environ["VISIONNEUSE_PROGRAMME"]
        appdata = b.env["APPDATA"]
        # A port of this desktop's own: on a loaded machine the viewers' shared range may be all taken (by
        # other desktops' viewers, or by connections that left it in TIME_WAIT), and a viewer started out
        # of sight that finds no port ends without a word.
        b.env["BRISLOG_PORT"] = str(port_libre())
        qovi = demarrer_qovi(b, self.tournoi_demo())
        # A run that ended abnormally: the next one logs it, which starts the viewer. Killed once its session
        # says it runs: a window found on the display may be another's, one that has not gone yet.
        marque = os.path.join(appdata, "brisquel", "qovi", "session", "session.lock")
        jusqu_a(lambda: lire(marque).startswith("en cours"), message="la session de qovi en cours", bureau=b,
                nom="session")
        qovi.processus.kill()
        pilote.attendre_fin(qovi.processus, "de qovi tué")
        qovi = demarrer_qovi(b)
        jusqu_a(lambda: processus_de(visionneuse, appdata), 30, message="visionneuse lancée", bureau=b,
                nom="visionneuse")
        b.capturer("visionneuse")
        for _ in range(5):  # the start-up boxes that follow an abnormal end
            dessus = [f for f in b.fenetres() if f != qovi.principale and (b.titre(f) or "").startswith("Qovi")]
            if not dessus:
                break
            b.activer(dessus[-1])
            b.touches("Escape")
            jusqu_a(lambda: dessus[-1] not in b.fenetres(), 5, message="boîte fermée", bureau=b, nom="boite")
        quitter(b, qovi)
        jusqu_a(lambda: not processus_de(visionneuse, appdata), 10, message="visionneuse finie avec qovi",
                bureau=b, nom="visionneuse_restee")


RACINE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
MOTEUR = os.environ.get("MATCHLOOM_PROGRAMME", "")
MENUS = ["Fichier", "Tournoi", "Événement", "Editions", "Corrections", "Prix", "Outils", "Fenêtres", "?"]


def etat_du_depot():
    """What git sees changed or added in the checkout, the build folders left out."""
    import subprocess

    r = subprocess.run(["git", "-C", RACINE, "status", "--porcelain", "--untracked-files=all"], capture_output=True,
                       text=True, timeout=pilote.DELAI)
    return r.stdout if r.returncode == 0 else None


@unittest.skipUnless(QOVI and MOTEUR and os.environ.get("QOVI_DEMO_TOURNOI"), "les programmes construits")
class MakeRun(unittest.TestCase):
    """`make run` as the user sees it: scripts/run-demo started from the checkout with a display runs the
    engine's demo, then opens the desktop manager on the demo tournament, in French."""

    def setUp(self):
        self.bureau = Bureau(os.path.join("qovi_lancement", self._testMethodName)).__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)

    def construction(self):
        """A build folder as run-demo reads it, made of the programs under test; the demo tournament a copy,
        so that the other suites' copies of the build's one never meet a program writing it."""
        dossier = os.path.join(self.bureau.dossier, "build")
        for lien, cible in (("matchloom/cmd/matchloom/matchloom", MOTEUR), ("qovi/qovi", QOVI)):
            os.makedirs(os.path.dirname(os.path.join(dossier, lien)), exist_ok=True)
            os.symlink(cible, os.path.join(dossier, lien))
        demo = os.path.join(dossier, "share", "qovi", "demo", "open-qovi-2026.dade")
        os.makedirs(os.path.dirname(demo))
        shutil.copyfile(os.environ["QOVI_DEMO_TOURNOI"], demo)
        return dossier

    def test_run_demo_ouvre_le_tournoi_de_demonstration_en_francais(self):
        b = self.bureau
        avant = etat_du_depot()
        construction = self.construction()
        demo = os.path.join(construction, "share", "qovi", "demo", "open-qovi-2026.dade")
        octets_demo = empreinte(demo)
        qovi = Programme(b, os.path.join(RACINE, "scripts", "run-demo"), construction, nom_bus="qovi",
                         cwd=RACINE)
        principale = b.attendre_fenetre(TITRE_PRINCIPAL + r"(?! - Reprendre)")
        b.dimensionner(principale)
        jusqu_a(lambda: "Rondes" in qovi.textes("^Qovi"), message="l'onglet du tournoi", bureau=b, nom="run_demo")
        b.capturer("run_demo")
        app = qovi.app()
        onglets = [pilote.nom(e) for e in pilote.trouver(app, roles=("page tab",))]
        for page in ("Joueurs", "Rondes"):
            self.assertIn(page, onglets)
        # The demo tournament, as the tab's status bar names it.
        statut = " ".join(t for e in pilote.trouver(app, roles=("status bar",)) for t in pilote.textes(e))
        for morceau in ("Suisse - Standard", "14 joueurs", "Ronde 3 sur 7", "Moteur : "):
            self.assertIn(morceau, statut)
        barre = next(pilote.trouver(app, roles=("menu bar",), visibles=False))
        self.assertEqual([pilote.nom(barre.get_child_at_index(i)).replace("_", "")
                          for i in range(barre.get_child_count())], MENUS)
        quitter(b, qovi)
        sortie = qovi.sortie()
        self.assertIn("== matchloom pair --dutch --format board examples/demo.trf", sortie)
        self.assertIn("== qovi ", sortie)
        self.assertEqual(etat_du_depot(), avant, "rien d'écrit dans le dépôt")
        # Opened and quitted with no command between: the tournament file as it was.
        self.assertEqual(empreinte(demo), octets_demo)


if __name__ == "__main__":
    unittest.main()
