"""What a run of the desktop manager leaves for the next one: the workspace offered back after a crash
(killed with SIGKILL), and one running instance per user folder, of the desktop manager and of the web
companion alike, a later launch handing over its files or saying why it cannot."""

import json
import os
import shutil
import signal
import subprocess
import unittest

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

import pilote  # noqa: E402
from pilote import Bureau, Programme, jusqu_a  # noqa: E402

QOVI = os.environ.get("QOVI_PROGRAMME", "")
QOVIWEB = os.environ.get("QOVIWEB_PROGRAMME", "")
TITRE_PRINCIPAL = r"^Qovi(?! - )"
REPRISE = r"^Qovi - Reprendre"


def dossier_qovi(bureau):
    return os.path.join(bureau.env["APPDATA"], "brisquel", "qovi")


def preferences(bureau):
    try:
        with open(os.path.join(dossier_qovi(bureau), "config.json"), encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def ouverts(bureau):
    """The tournaments the saved workspace names as open, by file name."""
    return sorted(os.path.basename(c) for c in preferences(bureau).get("open_files") or [])


def processus_de(bureau, programme):
    trouves = []
    for pid in pilote.processus_avec(bureau.env["APPDATA"]):
        try:
            if os.path.realpath("/proc/%d/exe" % pid) == os.path.realpath(programme):
                trouves.append(pid)
        except OSError:
            continue
    return trouves


def processus_qovi(bureau):
    return processus_de(bureau, QOVI)


def application_de(pid):
    """The accessible tree of one process: asking another program's tree would wait on a stopped one."""
    bureau = Atspi.get_desktop(0)
    for i in range(bureau.get_child_count()):
        app = bureau.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def demarrer(bureau, *arguments):
    qovi = Programme(bureau, QOVI, *arguments)
    qovi.principale = bureau.attendre_fenetre(TITRE_PRINCIPAL, 60)
    return qovi


def tuer(qovi):
    qovi.processus.send_signal(signal.SIGKILL)
    pilote.attendre_fin(qovi.processus, "de qovi tué")


def arreter_sans_tenir_l_ecran(bureau, processus):
    """`processus` stopped (SIGSTOP) at a moment it does not hold the X server: stopped inside one of the
    toolkit's short server grabs, it would leave every other client waiting, this suite's as well. Woken
    and stopped again while the server does not answer."""
    def essai():
        processus.send_signal(signal.SIGSTOP)
        try:
            with pilote.serveur_x(bureau.env["DISPLAY"], "l'écran après l'arrêt", pilote.COURT) as d:
                d.get_input_focus()
            return True
        except pilote.Echec:
            processus.send_signal(signal.SIGCONT)
            return False
    jusqu_a(essai, message="un arrêt du programme qui laisse le serveur X répondre", bureau=bureau, nom="arret")


def tenus(pid):
    """The files the process holds open, by file name: an open tournament keeps its file open."""
    noms = set()
    dossier = "/proc/%d/fd" % pid
    for fd in os.listdir(dossier):
        try:
            noms.add(os.path.basename(os.readlink(os.path.join(dossier, fd))))
        except OSError:
            continue
    return noms


def attendre_ouverts(bureau, qovi, *noms):
    jusqu_a(lambda: set(noms) <= tenus(qovi.processus.pid), 60, message="tournois ouverts " + ", ".join(noms),
            bureau=bureau, nom="ouverts")


def reprendre(bureau, qovi, *attendus):
    """The start-up choice after a crash: what it offers, then accepted as it stands (the tournaments it
    ticked reopen)."""
    reprise = qovi.fenetre(REPRISE, 90)
    fenetre = bureau.attendre_fenetre(REPRISE)
    bureau.capturer("reprise")
    offerts = " ".join(pilote.textes(reprise))
    for nom in attendus:
        if nom not in offerts:
            raise AssertionError("%s n'est pas proposé : %s" % (nom, offerts))
    bureau.activer(fenetre)
    bureau.touches("Return")
    jusqu_a(lambda: not bureau.fenetres(REPRISE), 20, message="reprise validée", bureau=bureau, nom="reprise")


@unittest.skipUnless(QOVI, "QOVI_PROGRAMME : le programme construit")
class ApresUnPlantage(unittest.TestCase):
    def setUp(self):
        self.bureau = Bureau("qovi_reprise").__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)

    def copie(self, nom):
        chemin = os.path.join(self.bureau.env["HOME"], nom)
        shutil.copyfile(os.environ["QOVI_DEMO_TOURNOI"], chemin)
        return chemin

    def test_un_plantage_de_la_premiere_session_rend_le_tournoi_ouvert(self):
        b = self.bureau
        qovi = demarrer(b, self.copie("reprise-a.dade"))
        jusqu_a(lambda: ouverts(b) == ["reprise-a.dade"], 60, message="espace de travail enregistré", bureau=b,
                nom="espace")
        b.capturer("premiere_session")
        tuer(qovi)
        qovi = demarrer(b)
        reprendre(b, qovi, "reprise-a")
        attendre_ouverts(b, qovi, "reprise-a.dade")
        b.capturer("rouvert")

    def test_un_tournoi_ouvert_pendant_la_session_plantee_est_propose(self):
        b = self.bureau
        a, autre = self.copie("reprise-a.dade"), self.copie("reprise-b.dade")
        qovi = demarrer(b, a)
        qovi.menu("Fichier", "Quitter")
        jusqu_a(lambda: not qovi.vivant(), 30, message="fin de qovi", bureau=b, nom="fin")
        qovi = demarrer(b)
        reprendre(b, qovi, "reprise-a")
        attendre_ouverts(b, qovi, "reprise-a.dade")
        # Opened from the desktop during the session: handed to the running instance.
        seconde = Programme(b, QOVI, autre)
        jusqu_a(lambda: not seconde.vivant(), 60, message="fin du second lancement", bureau=b, nom="second")
        attendre_ouverts(b, qovi, "reprise-a.dade", "reprise-b.dade")
        jusqu_a(lambda: ouverts(b) == ["reprise-a.dade", "reprise-b.dade"], 30,
                message="espace de travail enregistré", bureau=b, nom="espace")
        b.capturer("deux_tournois")
        tuer(qovi)
        qovi = demarrer(b)
        reprendre(b, qovi, "reprise-a", "reprise-b")
        attendre_ouverts(b, qovi, "reprise-a.dade", "reprise-b.dade")
        b.capturer("rouverts")


@unittest.skipUnless(QOVI, "QOVI_PROGRAMME : le programme construit")
class UneSeuleInstance(unittest.TestCase):
    def setUp(self):
        self.bureau = Bureau("qovi_instance").__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)

    def copie(self, nom):
        chemin = os.path.join(self.bureau.env["HOME"], nom)
        shutil.copyfile(os.environ["QOVI_DEMO_TOURNOI"], chemin)
        return chemin

    def test_deux_lancements_ensemble_donnent_une_instance_qui_ouvre_les_deux_fichiers(self):
        b = self.bureau
        a, autre = self.copie("ensemble-a.dade"), self.copie("ensemble-b.dade")
        premier, second = Programme(b, QOVI, a), Programme(b, QOVI, autre)
        jusqu_a(lambda: not (premier.vivant() and second.vivant()), 60, message="un des deux lancements fini",
                bureau=b, nom="deux")
        fini, reste = (second, premier) if premier.vivant() else (premier, second)
        self.assertEqual(pilote.attendre_fin(fini.processus, "du lancement fini"), 0, fini.sortie())
        attendre_ouverts(b, reste, "ensemble-a.dade", "ensemble-b.dade")
        b.capturer("ensemble")
        self.assertEqual(len(processus_qovi(b)), 1)
        self.assertEqual(len(b.fenetres(TITRE_PRINCIPAL)), 1, b.titres())

    def test_un_lancement_pendant_que_le_premier_ne_repond_pas_le_dit(self):
        b = self.bureau
        qovi = demarrer(b)
        self.addCleanup(lambda: qovi.processus.send_signal(signal.SIGCONT))
        arreter_sans_tenir_l_ecran(b, qovi.processus)
        second = Programme(b, QOVI, self.copie("bloque.dade"))
        boite = b.attendre_fenetre(r"^Qovi - Erreur", 90)
        b.capturer("deja_lance")
        accessible = jusqu_a(
            lambda: pilote.fenetre_accessible(application_de(second.processus.pid), r"Erreur"), 20,
            message="boîte sur le bus", bureau=b, nom="bus")
        texte = " ".join(pilote.textes(accessible))
        self.assertIn("déjà lancé", texte)
        self.assertIn("ne répond pas", texte)
        self.assertIn("n'ont pas été ouverts", texte)
        b.activer(boite)
        b.touches("Return")
        jusqu_a(lambda: not second.vivant(), 20, message="fin du second lancement", bureau=b, nom="second")
        # The files it was asked for are withdrawn: the first does not open them when it wakes up.
        depots = os.path.join(dossier_qovi(b), "a_ouvrir")
        self.assertEqual([n for n in os.listdir(depots) if n.endswith(".json")] if os.path.isdir(depots) else [],
                         [])
        qovi.processus.send_signal(signal.SIGCONT)
        self.assertTrue(qovi.vivant())
        self.assertEqual(processus_qovi(b), [qovi.processus.pid])


@unittest.skipUnless(QOVIWEB and os.environ.get("QOVI_MODELE_VIERGE"), "le compagnon et le tournoi vierge")
class UneSeuleInstanceDuCompagnon(unittest.TestCase):
    PRINCIPALE = r"^qoviweb$"

    def setUp(self):
        from boite_noire.outils import creer_evenement, port_libre

        self.bureau = Bureau("qoviweb_instance").__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)
        self.bureau.regler_compagnon(port=port_libre())
        self.evenement, _ = creer_evenement(os.path.join(self.bureau.dossier, "ev"), 2)

    def recents(self):
        try:
            with open(os.path.join(self.bureau.env["APPDATA"], "brisquel", "qoviweb", "etat.json"),
                      encoding="utf-8") as f:
                return json.load(f).get("recents") or []
        except (OSError, ValueError):
            return []

    def test_deux_lancements_ensemble_donnent_une_instance_qui_charge_l_evenement(self):
        b = self.bureau
        premier, second = Programme(b, QOVIWEB), Programme(b, QOVIWEB, self.evenement)
        jusqu_a(lambda: not (premier.vivant() and second.vivant()), 60, message="un des deux lancements fini",
                bureau=b, nom="deux")
        fini, reste = (second, premier) if premier.vivant() else (premier, second)
        self.assertEqual(pilote.attendre_fin(fini.processus, "du lancement fini"), 0, fini.sortie())
        # Whichever runs, the event asked for is the one it loaded.
        jusqu_a(lambda: self.recents()[:1] == [self.evenement], 60, message="événement chargé", bureau=b,
                nom="charge")
        b.attendre_fenetre(self.PRINCIPALE, 60)
        b.capturer("ensemble")
        self.assertTrue(reste.vivant())
        self.assertEqual(processus_de(b, QOVIWEB), [reste.processus.pid])
        self.assertEqual(len(b.fenetres(self.PRINCIPALE)), 1, b.titres())

    def test_apres_un_arret_brutal_le_controle_des_tournois_nomme_le_pilote_odbc(self):
        b = self.bureau
        # The marker a run leaves while it goes on, naming a process that has ended.
        mort = subprocess.Popen(["true"])
        pilote.attendre_fin(mort, "de true")
        with open(os.path.join(b.env["APPDATA"], "brisquel", "qoviweb", "en_service"), "w") as f:
            json.dump({"pid": mort.pid}, f)
        Programme(b, QOVIWEB, self.evenement)
        b.attendre_fenetre(self.PRINCIPALE, 60)
        ligne = jusqu_a(lambda: next((t for t in pilote.textes(pilote.application("qoviweb", bureau=b))
                                      if "contrôle des tournois de l'événement" in t), None), 60,
                        message="le contrôle des tournois au journal", bureau=b, nom="controle")
        b.capturer("controle_apres_arret")
        self.assertIn("par le pilote ODBC SQLite", ligne)
        self.assertNotIn("Access", ligne, "les tournois sont des fichiers SQLite")

    def test_un_lancement_pendant_que_le_premier_ne_repond_pas_le_dit(self):
        b = self.bureau
        premier = Programme(b, QOVIWEB)
        b.attendre_fenetre(self.PRINCIPALE, 60)
        self.addCleanup(lambda: premier.processus.send_signal(signal.SIGCONT))
        arreter_sans_tenir_l_ecran(b, premier.processus)
        second = Programme(b, QOVIWEB, self.evenement)
        boite = b.attendre_fenetre(r"^qoviweb - Erreur", 90)
        b.capturer("deja_lance")
        accessible = jusqu_a(
            lambda: pilote.fenetre_accessible(application_de(second.processus.pid), r"Erreur"), 20,
            message="boîte sur le bus", bureau=b, nom="bus")
        texte = " ".join(pilote.textes(accessible))
        self.assertIn("déjà lancé", texte)
        self.assertIn("ne répond pas", texte)
        self.assertIn("n'a pas été ouvert", texte)
        b.activer(boite)
        b.touches("Return")
        jusqu_a(lambda: not second.vivant(), 20, message="fin du second lancement", bureau=b, nom="second")
        premier.processus.send_signal(signal.SIGCONT)
        self.assertTrue(premier.vivant())
        self.assertEqual(processus_de(b, QOVIWEB), [premier.processus.pid])
        # The event it was asked for is withdrawn: the first does not load it when it wakes up.
        depots = os.path.join(b.env["APPDATA"], "brisquel", "qoviweb", "a_ouvrir")
        self.assertEqual([n for n in os.listdir(depots) if n.endswith(".json")] if os.path.isdir(depots) else [],
                         [])

    def test_un_lancement_a_cote_d_un_compagnon_sans_fenetre_le_nomme(self):
        from boite_noire.outils import port_libre

        b = self.bureau
        serveur = subprocess.Popen([QOVIWEB, "--sans-fenetre", "--evenement", self.evenement, "--port",
                                    str(port_libre())], env=b.env, stderr=subprocess.DEVNULL)
        self.addCleanup(pilote.arreter, serveur)
        marque = os.path.join(b.env["APPDATA"], "brisquel", "qoviweb", "sans_fenetre")
        jusqu_a(lambda: os.path.exists(marque), 30, message="le compagnon sans fenêtre en service", bureau=b,
                nom="sans_fenetre")
        second = Programme(b, QOVIWEB, self.evenement)
        b.attendre_fenetre(r"^qoviweb - Erreur", 60)
        accessible = jusqu_a(
            lambda: pilote.fenetre_accessible(application_de(second.processus.pid), r"Erreur"), 20,
            message="boîte sur le bus", bureau=b, nom="bus")
        texte = " ".join(pilote.textes(accessible))
        self.assertIn("déjà lancé sans fenêtre", texte)
        self.assertIn("processus %d" % serveur.pid, texte)
        self.assertNotIn("ne répond pas", texte)
        self.assertIn("n'a pas été ouvert", texte)
        self.assertIsNone(serveur.poll(), "celui qui sert les téléphones continue")
        pilote.arreter(serveur)
        self.assertFalse(os.path.exists(marque), "la marque part avec lui")


if __name__ == "__main__":
    unittest.main()
