"""Writes of the desktop manager that meet another program writing the same file, or a disk that refuses
them: save-as of a tournament of an event, whose companion goes on writing the file under its old name; a
tournament on a full disk; each writer of the desk and of the companion killed at each step of its write,
and what the next start leaves in the file, its side file and its journal."""

import hashlib
import os
import shutil
import signal
import sqlite3
import subprocess
import unittest

import pilote
import suite_concurrence
from pilote import Bureau, Programme, jusqu_a
from suite_concurrence import JOUEURS, RONDES, ref

QOVI = os.environ.get("QOVI_PROGRAMME", "")


def ecrire_resultat(fichier, blanc, noir, code_blanc, code_noir):
    """A result written by another program, as the companion does for a phone: one transaction."""
    with sqlite3.connect(fichier, timeout=pilote.DELAI) as base:
        base.execute("UPDATE JOUEUR SET Rd01Res=? WHERE Ref=?", (code_blanc, blanc))
        base.execute("UPDATE JOUEUR SET Rd01Res=? WHERE Ref=?", (code_noir, noir))


def second_bureau(bureau, chemin):
    """A second desk (another user's folders, the same display) started on `chemin`: its process and the path
    of its log."""
    env = dict(bureau.env)
    for cle, sous in (("HOME", "home"), ("APPDATA", "appdata"), ("XDG_CONFIG_HOME", "home/.config"),
                      ("XDG_DATA_HOME", "home/.local/share")):
        env[cle] = os.path.join(bureau.dossier, "second", sous)
        os.makedirs(env[cle], exist_ok=True)
    second = subprocess.Popen([QOVI, chemin], env=env, cwd=env["HOME"], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, start_new_session=True)
    bureau.processus.append(second)
    return second, os.path.join(env["APPDATA"], "brisquel", "logs", "qovi.log")


@unittest.skipUnless(QOVI and os.environ.get("QOVI_MODELE_VIERGE"), "qovi et le tournoi vierge")
class EnregistrerSousUnTournoiDEvenement(unittest.TestCase):
    def setUp(self):
        from boite_noire.outils import creer_evenement

        self.bureau = Bureau("qovi_ecritures").__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)
        self.evenement, self.fichier = creer_evenement(os.path.join(self.bureau.dossier, "ev"), 2)
        self.qovi = Programme(self.bureau, QOVI, self.fichier)
        self.bureau.attendre_fenetre(r"^Qovi")
        jusqu_a(lambda: "SR : 2" in self.qovi.textes("^Qovi"), 30, message="l'onglet du tournoi",
                bureau=self.bureau, nom="onglet")

    def question(self, copie):
        """Fichier > Enregistrer Sous... to `copie`: the box that says the event keeps the old file."""
        self.qovi.menu("Fichier", "Enregistrer Sous...")
        self.qovi.choisir_fichier(copie)
        boite = jusqu_a(self.boite_ouverte, 20, message="la question de l'enregistrement", bureau=self.bureau,
                        nom="question")
        self.bureau.capturer("enregistrer_sous_question")
        return boite

    def boite_ouverte(self):
        """The warning box (GTK names it by its kind, not by its title) that speaks of the event."""
        app = self.qovi.app()
        for i in range(app.get_child_count()):
            f = app.get_child_at_index(i)
            if f is not None and pilote.visible(f) and pilote.role(f) in ("alert", "dialog") and any(
                    "est un tournoi de l'événement" in t for t in pilote.textes(f)):
                return f
        return None

    def repondre(self, boite, libelle):
        b = pilote.bouton(boite, libelle)
        self.assertIsNotNone(b, "bouton « %s » dans %s" % (libelle, pilote.textes(boite)))
        self.bureau.cliquer_element(b)
        jusqu_a(lambda: self.boite_ouverte() is None, 10, message="la question fermée", bureau=self.bureau,
                nom="question")

    def test_la_question_puis_l_onglet_reste_sur_le_fichier_du_compagnon(self):
        dossier = os.path.dirname(self.fichier)

        # Cancelled: nothing copied, the tab as it was.
        annulee = os.path.join(dossier, "A_annulee.dade")
        boite = self.question(annulee)
        texte = "\n".join(pilote.textes(boite))
        self.assertIn("Open de test", texte)
        self.assertIn("A.dade", texte)
        self.assertIn("A_annulee.dade", texte)
        self.repondre(boite, "Annuler")
        self.assertFalse(os.path.exists(annulee))
        self.assertIn("SR : 2", self.qovi.textes("^Qovi"))

        # A copy made, the tab kept on the event's file: a result the companion writes there shows in it.
        copie = os.path.join(dossier, "A_copie.dade")
        self.repondre(self.question(copie), "Garder A.dade ouvert")
        jusqu_a(lambda: os.path.exists(copie), 10, message="la copie écrite", bureau=self.bureau, nom="copie")
        jusqu_a(lambda: "SR : 2" in self.qovi.textes("^Qovi"), 20, message="l'onglet rouvert",
                bureau=self.bureau, nom="rouvert")
        ecrire_resultat(self.fichier, 2, 3, 3, 1)
        jusqu_a(lambda: "SR : 1" in self.qovi.textes("^Qovi"), 20, message="le résultat du compagnon dans l'onglet",
                bureau=self.bureau, nom="resultat")
        self.bureau.capturer("enregistrer_sous_onglet_garde")
        self.assertEqual(pilote.sqlite(copie, "SELECT Rd01Res FROM JOUEUR WHERE Ref=2"), [(0,)])



def petit_disque(dossier):
    """A tmpfs of its own mounted on `dossier`; False where mounting is not allowed."""
    os.makedirs(dossier, exist_ok=True)
    return subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", dossier],
                          capture_output=True, timeout=pilote.DELAI).returncode == 0


def remplir(dossier):
    """Writes until the disk refuses a byte more."""
    for nom, taille in (("remplissage", 4096), ("miettes", 1)):
        fd = os.open(os.path.join(dossier, nom), os.O_WRONLY | os.O_CREAT)
        try:
            while True:
                os.write(fd, b"x" * taille)
        except OSError:
            pass
        finally:
            os.close(fd)


@unittest.skipUnless(QOVI and os.environ.get("QOVI_MODELE_VIERGE"), "qovi et le tournoi vierge")
class DisquePlein(unittest.TestCase):
    def test_le_tournoi_s_ouvre_en_lecture_seule_et_le_dit(self):
        from boite_noire.outils import creer_evenement

        b = Bureau("qovi_ecritures").__enter__()
        self.addCleanup(b.__exit__, None, None, None)
        disque = os.path.join(b.dossier, "disque")
        if not petit_disque(disque):
            self.skipTest("monter un disque de test demande les droits de root")
        self.addCleanup(subprocess.run, ["umount", "-l", disque], capture_output=True)
        _, fichier = creer_evenement(os.path.join(b.dossier, "ev"), 2)
        plein = os.path.join(disque, "A.dade")
        shutil.copyfile(fichier, plein)
        remplir(disque)
        with open(plein, "rb") as f:
            avant = hashlib.sha256(f.read()).hexdigest()

        qovi = Programme(b, QOVI, plein)
        b.attendre_fenetre(r"^Qovi")

        def avis():
            app = qovi.app()
            for i in range(app.get_child_count()):
                f = app.get_child_at_index(i)
                if f is not None and pilote.visible(f) and any("lecture seule (disque plein)" in t
                                                               for t in pilote.textes(f)):
                    return f
            return None

        boite = jusqu_a(avis, 30, message="l'avis de lecture seule", bureau=b, nom="disque_plein")
        b.capturer("disque_plein_avis")
        self.assertFalse(any("database or disk is full" in t for t in pilote.textes(boite)))
        b.touches("Return")
        jusqu_a(lambda: "SR : 2" in qovi.textes("^Qovi"), 20, message="l'onglet en lecture", bureau=b, nom="onglet")
        with open(plein, "rb") as f:
            self.assertEqual(hashlib.sha256(f.read()).hexdigest(), avant)


@unittest.skipUnless(suite_concurrence.QOVIWEB and suite_concurrence.MODELE, "le compagnon et le tournoi vierge")
class DisquePleinSousLeCompagnon(unittest.TestCase):
    def test_un_resultat_sur_un_disque_presque_plein_est_refuse_en_le_disant(self):
        """The event on a small disk left with 0 to 20 KB: a phone's result is stored (200), or refused with
        "Disque plein … rien n'est enregistré" (503) and absent from the file and the journal, whichever of
        SQLite's write and the write's note finds no room first; never a server error."""
        from boite_noire.outils import Appareil, Serveur

        b = Bureau("qovi_ecritures").__enter__()
        self.addCleanup(b.__exit__, None, None, None)
        disque = os.path.join(b.dossier, "disque")
        if not petit_disque(disque):
            self.skipTest("monter un disque de test demande les droits de root")
        self.addCleanup(subprocess.run, ["umount", "-l", disque], capture_output=True)
        chemin = os.path.join(disque, "A.dade")
        suite_concurrence.creer_tournoi(chemin, RONDES, 3)
        with open(os.path.join(disque, "event.xni"), "w", encoding="utf-8") as f:
            f.write("[event]\nname = Open\ntournois = [\n    - A;A.dade;;_;1\n]\n")
        serveur = Serveur(os.path.join(disque, "event.xni"), os.path.join(b.dossier, "web"))
        self.addCleanup(serveur.arreter)
        telephone = Appareil(serveur.port, "")
        remplissage = os.path.join(disque, "remplissage")
        jeux = [(w, n) for w, n, _ in RONDES[3] if n is not None]
        for (blanc, noir), reste in zip(jeux, (0, 4, 8, 12, 16, 20)):
            with self.subTest(reste="%d Ko" % reste):
                for nom in ("remplissage", "miettes"):
                    if os.path.exists(os.path.join(disque, nom)):
                        os.remove(os.path.join(disque, nom))
                remplir(disque)
                os.truncate(remplissage, max(0, os.path.getsize(remplissage) - reste * 1024))
                reponse = telephone.post("/api/resultat", {"tag": "A", "ronde": 3, "blanc": ref(blanc),
                                                           "noir": ref(noir), "res": "1-0"})
                stocke = pilote.sqlite(chemin, "SELECT Rd03Res FROM JOUEUR WHERE Ref = ?", ref(blanc))[0][0]
                lignes = os.path.join(disque, "out", "A_resultats.log")
                journalise = False
                if os.path.exists(lignes):
                    with open(lignes, encoding="utf-8") as f:
                        journalise = "%s P - %s P" % (JOUEURS[blanc], JOUEURS[noir]) in f.read()
                self.assertIn(reponse.statut, (200, 503), reponse.corps)
                if reponse.statut == 503:
                    erreur = reponse.json()["erreur"]
                    self.assertIn("Disque plein", erreur)
                    self.assertIn("rien n'est enregistré", erreur)
                # A line the full disk refuses after the commit waits for the journal: only the 503 is checked.
                self.assertEqual(stocke, 3 if reponse.statut == 200 else 0)
                if reponse.statut == 503:
                    self.assertFalse(journalise)
        for nom in ("remplissage", "miettes"):
            os.remove(os.path.join(disque, nom))


# What the next start says of a write a kill left, by whether its commit held.
ENREGISTRE = {True: " ont été enregistré", False: " n'ont pas été enregistré"}
COMMIT, JOURNAL, ANNEXE = "A.dade-journal", "_resultats.log ecriture", ".A.qovi.tmp"
# Inside the commit once SQLite synced its journal: between the file's first and second page writes, and after
# the last one (at the file's fsync). Our journal is played back there: the file at the write's start.
PAGE_2, PAGES_ECRITES = ("=A.dade ecriture", 2), "=A.dade"
# The first page written to the rollback journal: the write's transaction is open, its commit not begun.
TRANSACTION = "A.dade-journal ecriture"


@unittest.skipUnless(QOVI and suite_concurrence.QOVIWEB and suite_concurrence.MODELE and suite_concurrence.MATCHLOOM
                     and suite_concurrence.ARRET_FSYNC, "les deux programmes, le moteur et l'outil d'arrêt")
class EcrituresTuees(unittest.TestCase):
    """Each writer killed -9 inside its commit or after it (at the side file, at the journal's line), with or
    without another program's write before the next start: the file, the side file and the journal agree
    after that start, which says whether the write was kept."""

    for _nom in ("lancer", "compagnon", "partie", "journal", "nommees", "info", "annexe", "arretable", "boite",
                 "reglages", "clavier", "reglages_gardes", "moteur_lent"):
        locals()[_nom] = getattr(suite_concurrence.Concurrence, _nom)
    del _nom

    def setUp(self):
        self.bureau = None
        self.addCleanup(lambda: self.bureau.__exit__(None, None, None))
        self.bureau_neuf(self._testMethodName)

    def bureau_neuf(self, nom):
        """A desk of its own: user folders, files, programs and captures, the last desk's ended with all it
        started. A table's row gets one, so that what a row leaves (a program still up, the user's folder of
        an abnormal end) never reaches the next."""
        if self.bureau is not None:
            self.bureau.__exit__(None, None, None)
        self.bureau = Bureau(os.path.join("qovi_ecritures", nom)).__enter__()
        self.dossier = os.path.join(self.bureau.dossier, "ev")
        self.chemin = os.path.join(self.dossier, "A.dade")

    def preparer(self, rondes=None, retouche=None):
        """The event and its tournament: `rondes` (RONDES by default; none paired, round 1 shown), then
        `retouche` given the file's connection."""
        if os.path.isdir(self.dossier):
            shutil.rmtree(self.dossier)
        os.makedirs(self.dossier)
        with open(os.path.join(self.dossier, "event.xni"), "w", encoding="utf-8") as f:
            f.write("[event]\nname = Open\ntournois = [\n    - A;A.dade;;_;1\n]\n\n[groupe]\nmot_de_passe = %s\n"
                    % suite_concurrence.MOT_DE_PASSE)
        rondes = RONDES if rondes is None else rondes
        suite_concurrence.creer_tournoi(self.chemin, rondes, 3 if rondes else 1)
        with sqlite3.connect(self.chemin) as base:
            if retouche:
                retouche(base)
            for variable, valeur in (("Nom", "Open"), ("Lieu", "Quimper"), ("Arbitre", "M. Arbitre"),
                                     ("DateDebut", "12/05/2025"), ("DateFin", "14/05/2025")):
                if base.execute("UPDATE INFO SET [Value] = ? WHERE Variable = ?", (valeur, variable)).rowcount == 0:
                    base.execute("INSERT INTO INFO (Variable, [Value]) VALUES (?, ?)", (variable, valeur))


    def commentaire_ailleurs(self):
        """Another program's write (a sqlite3 tool, the federation's program) before the next start."""
        with sqlite3.connect(self.chemin, timeout=pilote.DELAI) as base:
            base.execute("UPDATE JOUEUR SET Commentaire = 'autre' WHERE Ref = ?", (ref(9),))

    # -- the writers: each gets `armer`, to call just before the click that writes
    def ouvrir_la_fiche_de_j05(self):
        """From the tab's page Joueurs: the name search selects J05, key M opens his card."""
        self.page_joueurs("J05")
        self.bureau.touches("m")

    def fiche(self, armer):
        b = self.bureau
        self.ouvrir_la_fiche_de_j05()
        elo = jusqu_a(lambda: next((e for e in pilote.trouver(self.qovi.app(), roles=("text",))
                                    if pilote.texte(e) == "2000"), None), 10, message="case Elo", bureau=b, nom="elo")
        b.cliquer_element(elo)
        b.touches("ctrl+a")
        b.taper("2111")
        armer()
        b.cliquer_element(pilote.bouton(self.qovi.app(), "Enregistrer"))

    def joker(self, armer):
        """J05's card, page Tournoi: round 4, not paired, chosen in the rounds list from the keyboard (the list
        has the keyboard after the page's tab), then "Point joker ronde 4 [4]" in its menu (Shift+F10)."""
        b = self.bureau
        self.ouvrir_la_fiche_de_j05()
        point = "Point joker ronde 4 [4]"
        entree = lambda: next(pilote.trouver(self.qovi.app(), roles=("menu item",), nom_exact=point), None)

        def menu_de_la_ronde_4():
            onglet = jusqu_a(lambda: next(pilote.trouver(self.qovi.app(), roles=("page tab",), nom_exact="Tournoi"),
                                          None), 10, message="la page Tournoi de la fiche", bureau=b, nom="fiche")
            b.cliquer_jusqu_a(lambda: onglet, lambda: pilote.selectionne(onglet), "la page Tournoi montrée",
                              nom="fiche")
            b.touches("Tab", "Home", "Down", "Down", "Down", "shift+F10")
            if pilote.peut_etre(entree, pilote.COURT):
                return True
            b.touches("Escape")  # a key a loaded desktop lost: the menu of another round, or none
            return False

        jusqu_a(menu_de_la_ronde_4, message="le menu de la ronde 4 de la fiche", bureau=b, nom="menu")
        element = entree()
        armer()
        b.cliquer_element(element)  # the menu is not awaited closed: the write may hold the program

    def desappariement(self, armer):
        self.repondre_au_menu("Désapparier", "Désapparier toute la ronde 3", "Oui", armer)

    def repondre_au_menu(self, commande, question, reponse, armer):
        """Tournoi > `commande`, then `reponse` clicked in the box that asks `question`, armed just before."""
        b = self.bureau
        b.activer(self.principale)
        self.qovi.menu("Tournoi", commande)
        boite = pilote.fenetre_montrant(self.qovi, question, b)
        armer()
        b.cliquer_element(pilote.bouton(boite, reponse))

    def appariement(self, armer):
        b = self.bureau
        b.activer(self.principale)
        jusqu_a(lambda: pilote.ronde_montree(self.qovi.app()) in (3, 4), message="une ronde montrée", bureau=b)
        if pilote.ronde_montree(self.qovi.app()) == 3:
            b.cliquer_element(pilote.bouton(self.qovi.app(), ">"))
        jusqu_a(lambda: pilote.ronde_montree(self.qovi.app()) == 4, message="la ronde 4 montrée", bureau=b)
        armer()
        self.qovi.menu("Tournoi", "Apparier")

    def effacement(self, armer):
        b = self.bureau
        b.activer(self.principale)
        jusqu_a(lambda: pilote.ronde_montree(self.qovi.app()) in (3, 4), message="une ronde montrée", bureau=b)
        if pilote.ronde_montree(self.qovi.app()) == 4:
            b.cliquer_element(pilote.bouton(self.qovi.app(), "<"))
        jusqu_a(lambda: pilote.ronde_montree(self.qovi.app()) == 3, message="la ronde 3 montrée", bureau=b)
        self.qovi.menu("Tournoi", "Effacer les résultats de la ronde")
        question = pilote.fenetre_montrant(self.qovi, "Effacer les 6 résultats de la ronde 3", b)
        armer()
        b.cliquer_element(pilote.bouton(question, "Oui"))

    def inscription_tardive(self, armer):
        """Nouveau joueur (F5) once rounds 1 to 3 are paired: the card's fields, then Enter registers him."""
        b = self.bureau
        b.activer(self.principale)
        b.touches("F5")
        self.qovi.remplir_nouvelle_fiche("TARDIF")
        armer()
        b.touches("Return")

    def pointage(self, armer):
        """Page Joueurs: the name search selects J01 (checked in), Space checks him out."""
        self.page_joueurs("J01")
        armer()
        self.bureau.touches("space")

    def permutation(self, armer):
        """Page Rondes, round 3: J05's board (White) selected by the name search, P swaps its colours."""
        b = self.bureau
        b.activer(self.principale)
        b.chercher("J05")
        armer()
        b.touches("p")

    def forfait_non_pointes(self, armer):
        """Tournoi > Forfait général des non pointés... once round 3 is played: J13, not checked in, out of
        rounds 4 to 7 (the question accepted)."""
        b = self.bureau
        b.activer(self.principale)
        self.qovi.menu("Tournoi", "Forfait général des non pointés...")
        question = pilote.fenetre_montrant(self.qovi, "les 1 joueur non pointé", b)
        armer()
        b.touches("Return")

    def page_joueurs(self, nom):
        """The tab's page Joueurs, the player `nom` selected by the name search."""
        b = self.bureau
        b.activer(self.principale)
        page = next(pilote.trouver(self.qovi.app(), roles=("page tab",), nom_exact="Joueurs"))
        b.cliquer_jusqu_a(lambda: page, lambda: pilote.selectionne(page), "la page Joueurs", nom="joueurs")
        b.chercher(nom)

    def retour_definitif(self, armer):
        """Page Joueurs, J13 out of rounds 4 to 7: R brings him back (no game to take back: no question)."""
        self.page_joueurs("J13")
        armer()
        self.bureau.touches("r")

    def suppression(self, armer):
        """Page Joueurs, LIBRE (never paired): Delete, then the question accepted."""
        b = self.bureau
        self.page_joueurs("LIBRE")
        b.touches("Delete")
        pilote.fenetre_montrant(self.qovi, "Confirmez-vous la suppression", b)
        armer()
        b.touches("Return")

    def couleur_de_la_ronde_1(self, armer):
        """Tournoi > Apparier before round 1: "Noir" for player no. 1 in the round-one question."""
        self.repondre_au_menu("Apparier", "Couleur du joueur le plus fort", "Noir", armer)

    # -- what each one leaves
    def forfait_non_pointes_garde(self, garde):
        self.assertEqual([self.partie(r, 12)[0] == "F" for r in range(4, 8)], [garde] * 4)
        self.assertEqual(len(self.nommees("J13 P : present -> abandon")), 1 if garde else 0, self.journal())

    def retour_garde(self, garde):
        self.assertEqual([self.partie(r, 12)[0] == "F" for r in range(4, 8)], [not garde] * 4)
        self.assertEqual(len(self.nommees("J13 P : abandon -> retour")), 1 if garde else 0, self.journal())

    def suppression_gardee(self, gardee):
        self.assertEqual(pilote.sqlite(self.chemin, "SELECT COUNT(*) FROM JOUEUR WHERE Nom = 'LIBRE'")[0][0],
                         0 if gardee else 1)
        self.assertEqual(len(self.nommees("LIBRE P : fiche supprimée")), 1 if gardee else 0, self.journal())

    def couleur_gardee(self, gardee):
        self.assertEqual(self.info("CouleurInitiale") == "black1", gardee, self.info("CouleurInitiale"))
        self.assertEqual(len([l for l in self.journal() if "\tvariable\t" in l and "CouleurInitiale=black1" in l]),
                         1 if gardee else 0, self.journal())

    def pointage_garde(self, garde):
        self.assertEqual(pilote.sqlite(self.chemin, "SELECT Pointe FROM JOUEUR WHERE Ref = ?", ref(0))[0][0],
                         0 if garde else 1)
        self.assertEqual(len(self.nommees("J01 P : dépointé")), 1 if garde else 0, self.journal())

    def permutation_garde(self, garde):
        self.assertEqual((self.partie(3, 4)[0], self.partie(3, 6)[0]), ("N", "B") if garde else ("B", "N"))
        self.assertEqual(len(self.nommees("Couleurs permutées : J07 P - J05 P")), 1 if garde else 0, self.journal())

    def inscription_gardee(self, gardee):
        self.assertEqual(pilote.sqlite(self.chemin, "SELECT COUNT(*) FROM JOUEUR WHERE Nom = 'TARDIF'")[0][0],
                         1 if gardee else 0)
        self.assertEqual(len([l for l in self.journal() if "TARDIF" in l and "fiche créée" in l]), 1 if gardee else 0,
                         self.journal())

    def joker_garde(self, garde):
        cl, _, res = self.partie(4, 4)
        self.assertEqual((cl, res) == ("F", 6), garde, (cl, res))
        if not garde:
            self.assertNotEqual(cl, "F")
        self.assertEqual(len(self.nommees("J05 P : present -> joker_1")), 1 if garde else 0, self.journal())

    def resultat_garde(self, code_blanc, texte):
        def verifier(garde):
            self.assertEqual(self.partie(3, 4)[2], code_blanc if garde else 0)
            self.assertEqual(len(self.nommees("J05 P - J07 P : (vide) -> " + texte)), 1 if garde else 0, self.journal())
            self.assertEqual(len(self.nommees("J05 P - J07 P")), 1 if garde else 0, self.journal())
        return verifier

    def fiche_gardee(self, gardee):
        self.assertEqual(pilote.sqlite(self.chemin, "SELECT Elo FROM JOUEUR WHERE Ref = ?", ref(4))[0][0],
                         2111 if gardee else 2000)
        self.assertEqual(len([l for l in self.journal() if "\tfiche\t" in l and "Elo=2111" in l]),
                         1 if gardee else 0, self.journal())

    def desappariement_garde(self, garde):
        self.assertEqual(all(self.partie(3, i)[0] == "R" for i in range(len(JOUEURS)) if i != 10), garde)
        self.assertEqual(len([l for l in self.journal() if "\tdesappariement\t3\t" in l]), 1 if garde else 0,
                         self.journal())

    def appariement_garde(self, garde):
        self.assertEqual(all(self.partie(4, i)[0] in ("B", "N") for i in range(len(JOUEURS))), garde)
        self.assertEqual("4" in self.annexe().get("ordre_tables", {}), garde, self.annexe())
        self.assertEqual("4" in self.annexe().get("tables_figees", {}), garde, self.annexe())
        self.assertEqual(len([l for l in self.journal() if "\tappariement\t4\t" in l]), 1 if garde else 0,
                         self.journal())

    def effacement_garde(self, garde):
        """The round's six games all cleared with their six lines, or none of them."""
        codes = [self.partie(3, blanc)[2] for blanc, noir, _ in RONDES[3] if noir is not None]
        self.assertEqual(codes, [0] * 6 if garde else [3] * 6)
        effacees = [l for l in self.nommees(" : 1-0 -> (vide)") if "\tresultat\t3\t" in l]
        self.assertEqual(len(effacees), 6 if garde else 0, self.journal())

    def test_chaque_ecriture_tuee_a_chaque_etape(self):
        def non_pointe_j13(base):
            base.execute("UPDATE JOUEUR SET Pointe = 0 WHERE Ref = ?", (ref(12),))

        def forfait_general_j13(base):
            for r in range(4, 8):
                base.execute("UPDATE JOUEUR SET Rd%02dCl = 'F', Rd%02dAdv = NULL, Rd%02dRes = 0 WHERE Ref = ?"
                             % (r, r, r), (ref(12),))

        def joueur_libre(base):
            base.execute("INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo, Pointe) VALUES (?, 'LIBRE', 'P', 1500, 1)",
                         (ref(len(JOUEURS)),))

        ronde_3_jouee = dict(RONDES)
        ronde_3_jouee[3] = [(w, n, 3 if n is not None else c) for w, n, c in RONDES[3]]
        bureau = [
            # (writer, its fixture's rounds, its check)
            ("réglages", self.reglages, None, self.reglages_gardes),
            ("clavier", self.clavier, None, self.resultat_garde(3, "1-0")),
            ("fiche", self.fiche, None, self.fiche_gardee),
            ("désappariement", self.desappariement, None, self.desappariement_garde),
            ("appariement", self.appariement, ronde_3_jouee, self.appariement_garde),
            ("effacement de la ronde", self.effacement, ronde_3_jouee, self.effacement_garde),
            ("inscription tardive", self.inscription_tardive, None, self.inscription_gardee),
            ("joker sur la fiche", self.joker, None, self.joker_garde),
            ("pointage", self.pointage, None, self.pointage_garde),
            ("permutation des couleurs", self.permutation, None, self.permutation_garde),
            ("forfait des non pointés", self.forfait_non_pointes, (ronde_3_jouee, non_pointe_j13),
             self.forfait_non_pointes_garde),
            ("retour définitif", self.retour_definitif, (ronde_3_jouee, forfait_general_j13), self.retour_garde),
            ("suppression", self.suppression, (None, joueur_libre), self.suppression_gardee),
            ("couleur de la ronde 1", self.couleur_de_la_ronde_1, {}, self.couleur_gardee),
        ]
        cas = []
        for nom, action, rondes, verifier in bureau:
            apres = ANNEXE if nom == "réglages" else JOURNAL
            motifs = [(COMMIT, False, False), (COMMIT, False, True), (apres, True, False), (apres, True, True),
                      (PAGE_2, False, False), (PAGES_ECRITES, False, False)]
            if nom == "effacement de la ronde":
                motifs[:0] = [(TRANSACTION, False, False), (TRANSACTION, False, True)]
            for motif, garde, autre in motifs:
                cas.append((nom, "qovi", action, rondes, motif, garde, autre, False, verifier))
        telephone = self.resultat_garde(1, "0-1")
        for motif, garde, autre, wal in ((COMMIT, False, False, False), (COMMIT, False, True, False),
                                         ("A.dade-wal ecriture", False, True, True), (JOURNAL, True, False, False),
                                         (JOURNAL, True, True, False), (PAGE_2, False, False, False),
                                         (PAGES_ECRITES, False, False, False)):
            cas.append(("téléphone", "qoviweb", None, None, motif, garde, autre, wal, telephone))
        for rang, (nom, programme, action, rondes, motif, garde, autre, wal, verifier) in enumerate(cas):
            quand = "après le commit" if garde else "dans sa transaction" if motif == TRANSACTION else "dans le commit"
            ou = {PAGE_2: "entre deux pages du fichier", PAGES_ECRITES: "ses pages écrites"}.get(motif, "")
            libelle = "%s tué %s%s%s%s" % (nom, quand, ", " + ou if ou else "", ", fichier en WAL" if wal else "",
                                          ", un autre programme écrit avant le lancement" if autre else "")
            with self.subTest(libelle):
                self.bureau_neuf(os.path.join(self._testMethodName, "%02d" % rang))
                try:
                    self.une_ecriture_tuee(programme, action, rondes, motif, garde, autre, wal)
                    self.assertEqual(pilote.sqlite(self.chemin, "PRAGMA integrity_check"), [("ok",)])
                    verifier(garde)
                    self.assertFalse(os.path.exists(os.path.join(self.dossier, ".A.qovi.ecriture")))
                    # Our own journal is played back, never set aside as another file's.
                    self.assertEqual([n for n in os.listdir(self.dossier) if ".ecarte-" in n], [])
                finally:
                    # A row that fails leaves no program on the file for the next one.
                    for appdata in (self.bureau.env["APPDATA"], os.path.join(self.bureau.dossier, "web")):
                        for p in pilote.processus_avec(appdata):
                            os.kill(p, signal.SIGKILL)

    def test_un_appariement_coupe_pendant_le_moteur_est_dit_non_enregistre(self):
        """Tournoi > Apparier for round 4, qovi killed -9 while the engine runs (before the pairing's write and its
        note): the next start says the round's pairing was not recorded, and the round is still unpaired."""
        b = self.bureau
        ronde_3_jouee = dict(RONDES)
        ronde_3_jouee[3] = [(w, n, 3 if n is not None else c) for w, n, c in RONDES[3]]
        self.preparer(ronde_3_jouee)
        lance, _ = self.moteur_lent()
        self.lancer()
        self.appariement(lambda: None)
        jusqu_a(lambda: os.path.exists(lance), message="le moteur lancé", bureau=b, nom="moteur")
        for p in pilote.processus_avec(self.bureau.env["APPDATA"]):
            os.kill(p, signal.SIGKILL)
        pilote.attendre_fin(self.qovi.processus, "de qovi tué")
        self.lancer()
        texte = "L'appariement de la ronde 4 du "
        boite = jusqu_a(lambda: self.boite(texte, 0.2), message="l'appariement dit non enregistré", bureau=b,
                        nom="avis")
        self.assertTrue(any("n'a pas été enregistré" in t and "appariez la ronde à nouveau" in t
                            for t in pilote.textes(boite)), pilote.textes(boite))
        self.assertTrue(all(self.partie(4, i)[0] not in ("B", "N") for i in range(len(JOUEURS))))
        self.assertFalse(os.path.exists(os.path.join(self.dossier, "out", "A_appariement.json")))

    def test_la_note_d_un_autre_tournoi_n_est_pas_reglee_sur_un_fichier_sans_identite(self):
        """A phone's write cut at the journal's sync, then another tournament made from the blank by another
        program (no identity, other players) put under the name: the companion's next start sets the note
        aside and names it, never telling its entries as this file's."""
        b = self.bureau
        self.preparer()
        with sqlite3.connect(self.chemin) as base:
            base.execute("PRAGMA application_id = 123456789")
        base.close()
        appareil, armer, arrete = self.arretable(self.compagnon)
        telephone = appareil()
        armer(COMMIT)
        suite_concurrence.poster_sans_reponse(telephone)
        jusqu_a(arrete, message="le compagnon arrêté dans son écriture", bureau=b, nom="arret")
        for p in pilote.processus_avec(os.path.join(b.dossier, "web")):
            os.kill(p, signal.SIGKILL)
        self.assertTrue(os.path.exists(os.path.join(self.dossier, ".A.qovi.ecriture")))
        autre = os.path.join(b.dossier, "autre.dade")
        suite_concurrence.creer_tournoi(autre, RONDES, 3)
        with sqlite3.connect(autre) as base:
            base.execute("UPDATE JOUEUR SET Nom = 'K' || substr(Nom, 2) WHERE Ref > 1")
        base.close()
        os.replace(autre, self.chemin)
        self.compagnon()().get("/api/ronde/A")
        log = jusqu_a(lambda: (lambda l: l if "Écriture d'un autre tournoi" in l else None)(self.serveur.journal()),
                      message="la note mise de côté au lancement du compagnon", bureau=b, nom="note")
        self.assertIn("J05 P - J07 P", log)
        self.assertNotIn("n'ont pas été enregistrées", log)
        self.assertFalse(os.path.exists(os.path.join(self.dossier, ".A.qovi.ecriture")))
        self.assertTrue([n for n in os.listdir(self.dossier) if n.startswith(".A.qovi.ecriture.ecarte-")])
        self.assertEqual(pilote.sqlite(self.chemin, "SELECT Nom FROM JOUEUR WHERE Ref = ?", ref(4)), [("K05",)])

    def test_notre_journal_a_cote_d_une_copie_est_dit(self):
        """The keypad's 1-0 cut between two page writes of the file, then a colleague's copy (one write of its
        own ahead) saved over the file before the next start, which checks the tournaments to reopen after the
        abnormal end first: our journal is set aside, not played into the copy, the copy stays byte for byte,
        and the desk says so in a box, the kept journal named. The write's note is settled by that start, no tab
        opened: the same box says the write is not in the file, and no note stays beside it."""
        b = self.bureau
        self.preparer()
        copie = os.path.join(b.dossier, "collegue.dade")
        shutil.copyfile(self.chemin, copie)
        with sqlite3.connect(copie) as base:
            base.execute("UPDATE JOUEUR SET Commentaire = 'collègue' WHERE Ref = ?", (ref(9),))
        _, armer, arrete = self.arretable(self.lancer)
        self.clavier(lambda: armer(PAGE_2))
        jusqu_a(arrete, message="qovi arrêté entre deux pages du fichier", bureau=b, nom="arret")
        self.qovi.processus.send_signal(signal.SIGKILL)
        pilote.attendre_fin(self.qovi.processus, "de qovi tué")
        shutil.copyfile(copie, self.chemin)
        with open(self.chemin, "rb") as f:
            empreinte = hashlib.sha256(f.read()).hexdigest()
        # The box comes before the tab: the start is not awaited further.
        self.qovi = Programme(b, QOVI, self.chemin)
        boite = jusqu_a(lambda: self.boite("Journal mis de côté", 0.2), message="la boîte du journal mis de côté",
                        bureau=b, nom="mis_de_cote")
        b.capturer("journal_mis_de_cote_copie")
        ecartes = [n for n in os.listdir(self.dossier) if n.startswith("A.dade-journal.ecarte-")]
        self.assertEqual(len(ecartes), 1, os.listdir(self.dossier))
        self.assertTrue(any("gardé à part sous le nom " + ecartes[0] in t for t in pilote.textes(boite)),
                        pilote.textes(boite))
        self.assertTrue(any("n'ont pas été enregistrées" in t and "J05 P - J07 P : (vide) -> 1-0" in t
                            for t in pilote.textes(boite)), pilote.textes(boite))
        self.assertFalse(os.path.exists(os.path.join(self.dossier, ".A.qovi.ecriture")), os.listdir(self.dossier))
        with open(self.chemin, "rb") as f:
            self.assertEqual(hashlib.sha256(f.read()).hexdigest(), empreinte)

    def test_le_journal_et_la_note_du_compagnon_a_cote_d_un_autre_tournoi_sont_dits(self):
        """The companion's phone write cut at its journal's sync, then another tournament (an identity of its
        own) made under the file's name, then the desk started on it: one warning box (no error) says the journal
        was set aside and names the other tournament's note, set aside too, as the companion's next start does;
        no tab opens, the new file as it came. Opened again, the tournament opens with nothing more to say."""
        b = self.bureau
        self.preparer()
        appareil, armer, arrete = self.arretable(self.compagnon)
        telephone = appareil()
        armer(COMMIT)
        suite_concurrence.poster_sans_reponse(telephone)
        jusqu_a(arrete, message="le compagnon arrêté dans son écriture", bureau=b, nom="arret")
        for p in pilote.processus_avec(os.path.join(b.dossier, "web")):
            os.kill(p, signal.SIGKILL)
        note = os.path.join(self.dossier, ".A.qovi.ecriture")
        self.assertTrue(os.path.exists(note), os.listdir(self.dossier))
        # Made elsewhere, then moved in: SQLite opening it here would play the journal left beside it.
        autre_tournoi = os.path.join(b.dossier, "autre.dade")
        suite_concurrence.creer_tournoi(autre_tournoi, RONDES, 3)
        with sqlite3.connect(autre_tournoi) as base:
            base.execute("PRAGMA application_id = 123456789")
        os.replace(autre_tournoi, self.chemin)
        with open(self.chemin, "rb") as f:
            empreinte = hashlib.sha256(f.read()).hexdigest()
        self.qovi = Programme(b, QOVI, self.chemin)
        boite = jusqu_a(lambda: self.boite("Journal mis de côté", 0.2), message="la boîte du journal mis de côté",
                        bureau=b, nom="mis_de_cote")
        b.capturer("journal_et_note_mis_de_cote")
        self.assertNotIn("Erreur", pilote.nom(boite))
        textes = " ".join(pilote.textes(boite))
        self.assertIn("Écriture d'un autre tournoi : une écriture interrompue", textes)
        self.assertIn("(J05 P - J07 P : (vide) -> 0-1) ; rien n'en est reporté dans ce tournoi et elle est gardée à "
                      "part sous le nom .A.qovi.ecriture.ecarte-", textes)
        self.assertFalse(os.path.exists(note))
        ecartes = os.listdir(self.dossier)
        self.assertEqual(len([n for n in ecartes if n.startswith(".A.qovi.ecriture.ecarte-")]), 1, ecartes)
        self.assertEqual(len([n for n in ecartes if n.startswith("A.dade-journal.ecarte-")]), 1, ecartes)
        self.assertNotIn("Joueurs", self.qovi.textes(r"^Qovi(?! - )"), "aucun onglet ouvert")
        with open(self.chemin, "rb") as f:
            self.assertEqual(hashlib.sha256(f.read()).hexdigest(), empreinte)
        self.qovi.processus.kill()
        pilote.attendre_fin(self.qovi.processus, "de qovi")
        self.lancer()
        self.assertIsNone(self.boite("autre tournoi", pilote.COURT))
        self.assertEqual(self.partie(3, 4)[2], 0)
        self.assertEqual(self.nommees("J05 P - J07 P"), [])

    def test_un_second_bureau_pendant_un_commit_tenu(self):
        """The keypad's 1-0 held inside the file's sync (a stalling stick), a second desk (another user's folders,
        the same file) with the tournament's tab open: while the write is held the second desk says the file is
        locked by another program, never that it is not a tournament; once the sync is given back it reads the
        1-0."""
        b = self.bureau
        self.preparer()
        _, armer, arrete = self.arretable(self.lancer)
        ralentir = os.path.join(b.dossier, "arret", "ralentir")
        with open(ralentir, "w") as f:
            f.write("retrait\n")
        _, log = second_bureau(b, self.chemin)

        def dit(morceau):
            try:
                with open(log, encoding="utf-8", errors="replace") as f:
                    return morceau in f.read()
            except FileNotFoundError:
                return False
        # Its tab read the file: its check of the round's boards is logged once the tab is filled.
        jusqu_a(lambda: dit("Cohérence"), message="l'onglet du second bureau", bureau=b, nom="second")
        self.clavier(lambda: armer(PAGES_ECRITES))
        jusqu_a(arrete, message="l'écriture tenue par le disque", bureau=b, nom="tenue")
        jusqu_a(lambda: dit("A ne peut plus être lu (Fichier verrouillé par un autre programme : réessayez dans un "
                            "instant.)"), message="le second bureau dit le fichier verrouillé", bureau=b,
                nom="verrouille")
        os.remove(ralentir)
        jusqu_a(lambda: self.nommees("J05 P - J07 P : (vide) -> 1-0"), message="l'écriture finie", bureau=b,
                nom="finie")
        # The second desk's box says so too; once it is closed the tab reads the file again.
        boite = jusqu_a(lambda: next(iter(b.fenetres("Tournoi illisible")), None), message="la boîte du second bureau",
                        bureau=b, nom="boite")
        b.capturer("second_bureau_verrouille")
        b.activer(boite)
        b.touches("Return")
        jusqu_a(lambda: dit("A rechargé (modifié par un autre programme)"), message="le second bureau relit le fichier",
                bureau=b, nom="relu")
        b.capturer("second_bureau_relu")
        self.assertFalse(dit("n'est pas un tournoi"))
        self.assertEqual(self.partie(3, 4)[2], 3)

    def test_un_telephone_pendant_une_fin_d_ecriture_lente(self):
        """The desk's settings save lands slowly (its side file's fsync held 20 s, a stalled stick): a phone's
        result posted meanwhile is answered "occupé" within the companion's bound and is not stored later; once
        the landing is done it goes through."""
        b = self.bureau
        self.preparer()
        _, armer, arrete = self.arretable(self.lancer)
        telephone = self.compagnon()()
        with open(os.path.join(b.dossier, "arret", "ralentir"), "w") as f:
            f.write("20")
        self.reglages(lambda: armer(ANNEXE))
        jusqu_a(arrete, message="la fin d'écriture ralentie", bureau=b, nom="ralentie")
        corps = {"tag": "A", "ronde": 3, "blanc": ref(4), "noir": ref(6), "res": "0-1"}
        reponse = telephone.post("/api/resultat", corps)
        self.assertEqual(reponse.statut, 503, reponse.corps)
        self.assertIn("fichier occupé", reponse.json()["erreur"])  # refused before writing, not given up on
        note = os.path.join(self.dossier, ".A.qovi.ecriture")
        jusqu_a(lambda: not os.path.exists(note) and self.nommees("Tournoi : Lieu Quimper -> Brest"),
                message="la fin d'écriture du bureau", bureau=b, nom="fin")
        # Another value once the landing is done: served after anything the refused post could still write.
        corps["res"] = "1-0"
        jusqu_a(lambda: telephone.post("/api/resultat", corps).statut == 200, message="le résultat envoyé à nouveau",
                bureau=b, nom="renvoi")
        self.assertEqual(self.partie(3, 4)[2], 3)
        self.assertEqual([l.split("\t")[-1] for l in self.nommees("J05 P - J07 P")], ["J05 P - J07 P : (vide) -> 1-0"],
                         "le 0-1 refusé jamais enregistré")

    def test_un_commit_du_compagnon_tenu_au_dela_de_son_delai(self):
        """A phone's result held 75 s inside the companion's commit (a stalling stick), far past the companion's 8 s
        bound for a request still queued: the phone is told it is stored, as it is, with its one line."""
        b = self.bureau
        self.preparer()
        appareil, armer, arrete = self.arretable(self.compagnon)
        telephone = appareil()
        with open(os.path.join(b.dossier, "arret", "ralentir"), "w") as f:
            f.write("75")
        armer(COMMIT)
        reponse = telephone.post("/api/resultat", {"tag": "A", "ronde": 3, "blanc": ref(4), "noir": ref(6),
                                                   "res": "1-0"})
        self.assertTrue(arrete(), "le commit tenu")
        self.assertEqual(reponse.statut, 200, reponse.corps)
        self.assertEqual(self.partie(3, 4)[2], 3)
        self.assertEqual(len(self.nommees("J05 P - J07 P : (vide) -> 1-0")), 1, self.journal())

    def une_ecriture_tuee(self, programme, action, rondes, motif, garde, autre, wal):
        b = self.bureau
        rondes, retouche = rondes if isinstance(rondes, tuple) else (rondes, None)
        self.preparer(rondes, retouche)
        if programme == "qovi":
            _, armer, arrete = self.arretable(self.lancer)
            action(lambda: armer(motif))
            jusqu_a(arrete, message="qovi arrêté dans son écriture", bureau=b, nom="arret")
            self.qovi.processus.send_signal(signal.SIGKILL)
            pilote.attendre_fin(self.qovi.processus, "de qovi tué")
        else:
            appareil, armer, arrete = self.arretable(self.compagnon)
            telephone = appareil()
            wal_tenu = None
            if wal:
                # Another program puts the served file in WAL mode and keeps it so while the phone posts.
                wal_tenu = sqlite3.connect(self.chemin, timeout=pilote.DELAI, isolation_level=None)
                self.assertEqual(wal_tenu.execute("PRAGMA journal_mode=WAL").fetchone()[0], "wal")
                wal_tenu.execute("UPDATE JOUEUR SET Commentaire = 'wal' WHERE Ref = ?", (ref(9),))
            armer(motif)

            suite_concurrence.poster_sans_reponse(telephone)
            jusqu_a(arrete, message="le compagnon arrêté dans son écriture", bureau=b, nom="arret")
            for p in pilote.processus_avec(os.path.join(b.dossier, "web")):
                os.kill(p, signal.SIGKILL)
            if wal_tenu is not None:
                wal_tenu.close()
        if autre:
            self.commentaire_ailleurs()
        self.lancer()  # the next start
        boite = jusqu_a(lambda: self.boite(ENREGISTRE[True], 0.2) or self.boite(ENREGISTRE[False], 0.2),
                        message="ce que le lancement dit de l'écriture", bureau=b, nom="avis")
        self.assertTrue(any(ENREGISTRE[garde] in t for t in pilote.textes(boite)), pilote.textes(boite))
        b.capturer("avis_ecriture_" + ("gardee" if garde else "perdue"))
        ok = pilote.bouton(boite, "OK")
        if ok is not None:
            b.cliquer_element(ok)
        else:
            b.touches("Return")


if __name__ == "__main__":
    unittest.main()
