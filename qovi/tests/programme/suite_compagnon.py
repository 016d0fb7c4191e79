"""The web companion as built: where its settings live, with and without its window; started from qovi's
menu on the open event, and a result entered from a phone that reaches the file and qovi's tab."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a, arreter

QOVIWEB = os.environ.get("QOVIWEB_PROGRAMME", "")
QOVI = os.environ.get("QOVI_PROGRAMME", "")
ARRET_FSYNC = os.environ.get("QOVI_ESSAI_ARRET_FSYNC", "")
SOURCES = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "..", "qoviweb"))


def etat(chemin):
    try:
        s = os.stat(chemin)
        return (s.st_ino, s.st_mtime_ns, s.st_size)
    except OSError:
        return None


@unittest.skipUnless(QOVIWEB and os.environ.get("QOVI_MODELE_VIERGE"), "le compagnon et le tournoi vierge")
class Reglages(unittest.TestCase):
    def setUp(self):
        from boite_noire.outils import creer_evenement

        self.bureau = Bureau("qoviweb").__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)
        self.evenement, self.fichier = creer_evenement(os.path.join(self.bureau.dossier, "ev"), 2)
        self.propre = os.path.join(self.bureau.env["APPDATA"], "brisquel", "qoviweb", "qoviweb.xni")
        self.partage = os.path.join(SOURCES, "qoviweb.xni")
        self.avant = etat(self.partage)

    def sans_fenetre(self, *options):
        # Without its window the companion never looks for a new version: its settings file is its own to make.
        os.remove(self.propre)
        p = subprocess.Popen([QOVIWEB, "--sans-fenetre", "--evenement", self.evenement, "--port", "0", *options],
                             env=self.bureau.env, stderr=subprocess.PIPE, text=True)
        self.addCleanup(arreter, p)
        return p

    def test_sans_fenetre_dans_le_dossier_de_l_utilisateur(self):
        p = self.sans_fenetre()
        jusqu_a(lambda: os.path.exists(self.propre), 20, message="réglages de l'utilisateur créés")
        arreter(p)
        self.assertEqual(etat(self.partage), self.avant, "le dossier du programme est resté tel quel")

    def test_sans_fenetre_avec_un_autre_fichier(self):
        autre = os.path.join(self.bureau.dossier, "salle", "qoviweb.xni")
        os.makedirs(os.path.dirname(autre))
        p = self.sans_fenetre("--xni", autre)
        jusqu_a(lambda: os.path.exists(autre), 20, message="--xni sans fenêtre")
        self.assertIsNone(p.poll())
        arreter(p)
        self.assertFalse(os.path.exists(self.propre))

    def test_avec_fenetre_dans_le_dossier_de_l_utilisateur(self):
        b = self.bureau
        b.regler_compagnon(port="huit")  # told in the messages: the file read is the user's
        compagnon = Programme(b, QOVIWEB)
        b.attendre_fenetre(r"^qoviweb")
        b.capturer("fenetre_sans_evenement")
        jusqu_a(lambda: any("[serveur] port n'est pas un nombre" in t for t in pilote.textes(compagnon.app())), 20,
                message="les réglages de l'utilisateur lus", bureau=b, nom="reglages")
        compagnon.arreter()
        self.assertEqual(etat(self.partage), self.avant, "le dossier du programme est resté tel quel")

    def test_l_arbitre_ecarte_un_pc_en_attente(self):
        """In a group, a PC's join held for the arbiter shows on the Groupe tab of the companion's window,
        with its name; the arbiter selects it and presses "Écarter": the entry goes, and the log says so."""
        from boite_noire.groupe.membre_signe import MembreSigne
        from boite_noire.outils import port_libre

        b = self.bureau
        with open(os.path.join(os.path.dirname(self.evenement), "web_event.xni"), "w", encoding="utf-8") as f:
            f.write("[groupe]\nid = 0a1b2c3d4e5f\nnom = Open\ncode = Tour de Garde\n"
                    "[membre]\nid = a0a0a0a0a0a0\nnom = PC-A\n")
        port = port_libre()
        b.regler_compagnon(port=port)
        compagnon = Programme(b, QOVIWEB, self.evenement)
        b.attendre_fenetre(r"^qoviweb")
        compagnon.menu("Serveur", "Démarrer")
        jusqu_a(lambda: any("Serveur démarré" in t for t in pilote.textes(compagnon.app())), 20,
                message="le serveur démarré", bureau=b, nom="serveur")

        # A member's request carries its time in whole seconds, and one dated before the server started is
        # refused as a replay: the join goes once the start is half a second behind, whatever the rounding.
        demarre = time.time()
        jusqu_a(lambda: time.time() >= demarre + 0.6, 5, message="le démarrage passé", bureau=b, nom="demarrage")
        z = MembreSigne("127.0.0.1", "PC-Z", ecoute=False)
        z.port = 9
        self.assertEqual(z.rejoindre(port, "Tour de Garde").json()["erreur"], "Entrée en attente de l'arbitre.")
        b.activer(b.fenetres(r"^qoviweb$")[-1])
        b.cliquer_element(pilote.attendre_element(compagnon.app(), "l'onglet Groupe", b, roles=("page tab",),
                                                   motif="^Groupe"))
        titre = pilote.attendre_element(compagnon.app(), "la liste des PC en attente", b, roles=("label",),
                                        nom_exact="PC en attente d'admission :")
        b.capturer("groupe_pc_en_attente")
        admettre = pilote.attendre_element(compagnon.app(), "le bouton Admettre", b, roles=("push button",),
                                           nom_exact="Admettre un PC...")
        jusqu_a(lambda: admettre.get_state_set().contains(pilote.Atspi.StateType.ENABLED), 10,
                message="Admettre disponible pour le PC en attente", bureau=b, nom="admettre")
        # Every button of the tab whole in the window at its default width (their labels take 100 px at least).
        fx, fy, fl, fh = b.cadre(b.fenetres(r"^qoviweb$")[-1])
        for libelle in ("Créer un groupe...", "Rejoindre un groupe...", "Infos du groupe...", "Quitter le groupe",
                        "Retirer un membre...", "Admettre un PC...", "Confirmer le groupe..."):
            x, y, l, h = pilote.etendue(pilote.bouton(compagnon.app(), libelle))
            self.assertTrue(l >= 100 and fx <= x and x + l <= fx + fl, (libelle, (x, y, l, h), (fx, fy, fl, fh)))
        # Its rows are drawn by the toolkit: the first one is clicked under the list's header.
        x, y, l, h = pilote.etendue(titre)
        b.cliquer(x + 60, y + h + 8 + 35)
        ecarter = pilote.attendre_element(compagnon.app(), "le bouton Écarter", b, roles=("push button",),
                                          nom_exact="Écarter")
        jusqu_a(lambda: ecarter.get_state_set().contains(pilote.Atspi.StateType.ENABLED), 10,
                message="Écarter disponible une fois le PC choisi", bureau=b, nom="ecarter")
        b.cliquer_element(ecarter)
        jusqu_a(lambda: next(pilote.trouver(compagnon.app(), roles=("label",),
                                            nom_exact="PC en attente d'admission :"), None) is None, 20,
                message="la liste des PC en attente cachée", bureau=b, nom="liste_cachee")
        b.capturer("groupe_pc_ecarte")
        b.cliquer_element(pilote.attendre_element(compagnon.app(), "l'onglet Messages", b, roles=("page tab",),
                                                   nom_exact="Messages"))
        jusqu_a(lambda: any("demande d'entrée de PC-Z (127.0.0.1:9) écartée par l'arbitre" in t
                            for t in pilote.textes(compagnon.app())), 20,
                message="l'entrée écartée dans les messages", bureau=b, nom="ecartee")


    def test_l_arbitre_tranche_un_conflit_de_tournoi(self):
        """Two members of the group list tournament C: the Groupe tab lists both claims; the arbiter
        selects the first publisher's and presses "Ce tournoi est à ce PC": the log says so."""
        b = self.bureau
        with open(os.path.join(os.path.dirname(self.evenement), "web_event.xni"), "w", encoding="utf-8") as f:
            f.write("[groupe]\nid = 0a1b2c3d4e5f\nnom = Open\ncode = Tour de Garde\n"
                    "[membre]\nid = a0a0a0a0a0a0\nnom = PC-A\n"
                    "[membres]\nliste = [\n"
                    "    - c0c0c0c0c0c0;PC-C;;C;10.000;;;10.000\n"
                    "    - d0d0d0d0d0d0;PC-D;;C;20.000;;;20.000\n]\n")
        port = pilote_port_libre()
        b.regler_compagnon(port=port)
        compagnon = Programme(b, QOVIWEB, self.evenement)
        b.attendre_fenetre(r"^qoviweb")
        compagnon.menu("Serveur", "Démarrer")
        jusqu_a(lambda: any("Serveur démarré" in t for t in pilote.textes(compagnon.app())), 20,
                message="le serveur démarré", bureau=b, nom="serveur")
        b.activer(b.fenetres(r"^qoviweb$")[-1])
        b.cliquer_element(pilote.attendre_element(compagnon.app(), "l'onglet Groupe", b, roles=("page tab",),
                                                   motif="^Groupe"))
        titre = pilote.attendre_element(compagnon.app(), "la liste des tournois revendiqués", b, roles=("label",),
                                        nom_exact="Tournois revendiqués par plusieurs PC :")
        b.capturer("groupe_tournoi_revendique")
        # Its rows are drawn by the toolkit: the first one (PC-C, the first publisher) under the header.
        x, y, l, h = pilote.etendue(titre)
        b.cliquer(x + 60, y + h + 8 + 35)
        attribuer = pilote.attendre_element(compagnon.app(), "le bouton Ce tournoi est à ce PC", b,
                                            roles=("push button",), nom_exact="Ce tournoi est à ce PC")
        jusqu_a(lambda: attribuer.get_state_set().contains(pilote.Atspi.StateType.ENABLED), 10,
                message="le bouton disponible une fois la ligne choisie", bureau=b, nom="attribuer")
        b.cliquer_element(attribuer)
        b.capturer("groupe_tournoi_attribue")
        b.cliquer_element(pilote.attendre_element(compagnon.app(), "l'onglet Messages", b, roles=("page tab",),
                                                   nom_exact="Messages"))
        jusqu_a(lambda: any("le tournoi C est celui de PC-C (décision de l'arbitre)" in t
                            for t in pilote.textes(compagnon.app())), 20,
                message="la décision dans les messages", bureau=b, nom="attribue")


def pilote_port_libre():
    from boite_noire.outils import port_libre

    return port_libre()


UTILISATEUR_ORDINAIRE = "qovi-essai"


def commande_ordinaire(commande):
    """`commande` as run by a user who is not root: the current one, or, as root, a test user of its own
    (created once, no login)."""
    if os.geteuid() != 0:
        return list(commande), None
    import pwd

    try:
        compte = pwd.getpwnam(UTILISATEUR_ORDINAIRE)
    except KeyError:
        subprocess.run(["useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin",
                        UTILISATEUR_ORDINAIRE], check=True, capture_output=True, timeout=pilote.DELAI)
        compte = pwd.getpwnam(UTILISATEUR_ORDINAIRE)
    return (["setpriv", "--reuid=%d" % compte.pw_uid, "--regid=%d" % compte.pw_gid, "--clear-groups", *commande],
            compte)


@unittest.skipUnless(QOVIWEB and os.environ.get("QOVI_MODELE_VIERGE"), "le compagnon et le tournoi vierge")
class PortReserve(unittest.TestCase):
    def test_sans_fenetre_sur_le_port_80_en_utilisateur_ordinaire(self):
        """The shipped port 80 refused to an ordinary user: a French message that names the port and how
        to choose another, and the exit code of a failure."""
        from boite_noire.outils import creer_evenement

        b = Bureau("qoviweb").__enter__()
        self.addCleanup(b.__exit__, None, None, None)
        evenement, _ = creer_evenement(os.path.join(b.dossier, "ev"), 2)
        commande, compte = commande_ordinaire([QOVIWEB, "--sans-fenetre", "--evenement", evenement])
        if compte is not None:
            for racine, dossiers, fichiers in os.walk(b.dossier):
                for n in [racine] + [os.path.join(racine, f) for f in dossiers + fichiers]:
                    os.lchown(n, compte.pw_uid, compte.pw_gid)
        r = subprocess.run(commande, env=b.env, capture_output=True, text=True, timeout=pilote.DELAI)
        self.assertEqual(r.returncode, 1, r.stderr)
        for morceau in ("Démarrage impossible sur le port 80 : Permission non accordée", "CAP_NET_BIND_SERVICE",
                        "à partir de 1024", "--port 8080"):
            self.assertIn(morceau, r.stderr)
        for anglais in ("bind", "Permission denied", "boost"):
            self.assertNotIn(anglais, r.stderr)


@unittest.skipUnless(QOVIWEB, "le compagnon construit")
class Aide(unittest.TestCase):
    def test_aide_sans_affichage(self):
        """--help answers on a machine without a display, with both ways to start."""
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        for option in ("--help", "-h"):
            r = subprocess.run([QOVIWEB, option], env=env, capture_output=True, text=True, timeout=pilote.DELAI)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertIn("usage : qoviweb [--xni", r.stdout)
            self.assertIn("--sans-fenetre --evenement", r.stdout)
            self.assertNotIn("Gtk", r.stderr)

    def test_options_sans_fenetre_refusees_avec_fenetre(self):
        """A value is never an event to open: with its window the companion refuses an option of the headless
        mode, saying so, before it opens anything."""
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        salle = tempfile.mkdtemp(prefix="qoviweb_salle_")
        self.addCleanup(shutil.rmtree, salle, True)
        r = subprocess.run([QOVIWEB, "--adresse", "127.0.0.82", "--xni", salle], env=env, capture_output=True,
                           text=True, timeout=pilote.DELAI)
        self.assertEqual(r.returncode, 2, r.stderr)
        self.assertIn("qoviweb : l'option --adresse ne sert que sans fenêtre (--sans-fenetre)\nusage : qoviweb [--xni",
                      r.stderr)


@unittest.skipUnless(QOVIWEB and ARRET_FSYNC and os.environ.get("QOVI_MODELE_VIERGE"),
                     "le compagnon et l'outil qui arrête un programme dans un fsync")
class ArretBloque(unittest.TestCase):
    def test_sigterm_pendant_une_ecriture_qui_ne_finit_pas(self):
        """A phone's write held inside the tournament file's commit for ever, as a hung network folder holds
        it: SIGTERM still ends the headless companion, saying that it left the connections open."""
        from boite_noire.outils import Appareil, creer_evenement

        b = Bureau("qoviweb").__enter__()
        self.addCleanup(b.__exit__, None, None, None)
        evenement, _ = creer_evenement(os.path.join(b.dossier, "ev"), 2)
        dossier = os.path.join(b.dossier, "arret")
        os.makedirs(dossier)
        p = subprocess.Popen([QOVIWEB, "--sans-fenetre", "--evenement", evenement, "--port", "0"],
                             env=dict(b.env, LD_PRELOAD=ARRET_FSYNC, QOVI_ESSAI_ARRET=dossier),
                             stderr=subprocess.PIPE, text=True)
        self.addCleanup(arreter, p)
        lignes = []
        threading.Thread(target=lambda: [lignes.append(l) for l in p.stderr], daemon=True).start()
        port = jusqu_a(lambda: next((int(m.group(1)) for m in map(re.compile(r"écoute sur le port (\d+)").search,
                                                                   list(lignes)) if m), None),
                       message="le compagnon à l'écoute")
        with open(os.path.join(dossier, "armer"), "w") as f:
            f.write("A.dade-journal")
        telephone = Appareil(port, "Table 1")
        threading.Thread(target=lambda: telephone.post("/api/pointage", {"tag": "A", "ref": 2, "pointe": True}),
                         daemon=True).start()
        jusqu_a(lambda: os.path.exists(os.path.join(dossier, "arrete")), message="l'écriture arrêtée dans son commit")
        p.send_signal(signal.SIGTERM)
        self.assertEqual(pilote.attendre_fin(p, "du compagnon après SIGTERM"), 1, "".join(lignes))
        self.assertIn("qoviweb : un fichier de tournoi bloque l'accès aux tournois : arrêt sans fermer ses "
                      "connexions", "".join(lignes))


@unittest.skipUnless(QOVIWEB and QOVI and os.environ.get("QOVI_MODELE_VIERGE"), "les deux programmes")
class DepuisQovi(unittest.TestCase):
    def setUp(self):
        from boite_noire.outils import creer_evenement

        self.bureau = Bureau(os.path.join("qovi_compagnon", self._testMethodName)).__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)
        self.evenement, self.fichier = creer_evenement(os.path.join(self.bureau.dossier, "ev"), 2)

    def deux_tournois(self):
        """A second tournament, B, in the event beside A."""
        dossier = os.path.dirname(self.evenement)
        shutil.copyfile(self.fichier, os.path.join(dossier, "B.dade"))
        with open(self.evenement, encoding="utf-8") as f:
            texte = f.read()
        with open(self.evenement, "w", encoding="utf-8") as f:
            f.write(texte.replace("    - A;A.dade;;_;1\n", "    - A;A.dade;;_;1\n    - B;B.dade;;_;1\n"))

    def tournois_du_compagnon(self, compagnon):
        """The rows of the companion's Tournois list, each copied with Ctrl+C from the first down: the list
        is drawn by the toolkit, its rows are not on the accessibility bus."""
        b = self.bureau
        b.activer(b.fenetres(r"^qoviweb$")[-1])
        b.cliquer_element(pilote.attendre_element(compagnon.app(), "l'onglet Tournois", b, roles=("page tab",),
                                                   nom_exact="Tournois"))
        liste = jusqu_a(lambda: next(pilote.trouver(compagnon.app(), roles=("scroll pane",)), None),
                        message="la liste des tournois", bureau=b, nom="liste_tournois")
        x, y, l, h = pilote.etendue(liste)
        b.cliquer(x + l / 3, y + 35)
        lignes = []
        while True:
            b.mettre_au_presse_papiers("")
            b.touches("ctrl+c")
            ligne = pilote.peut_etre(lambda: b.presse_papiers().strip())
            if not ligne or ligne in lignes:
                return lignes
            lignes.append(ligne)
            b.touches("Down")

    def ouvrir_l_evenement(self, qovi):
        b = self.bureau
        b.attendre_fenetre(r"^Qovi")
        qovi.menu("Événement", "Ouvrir un événement...")
        qovi.choisir_fichier(self.evenement)
        jusqu_a(lambda: any("Open de test" in t for t in pilote.textes(qovi.app())), 20,
                message="page de l'événement", bureau=b, nom="evenement")
        b.capturer("evenement_ouvert")

    def test_le_compagnon_demarre_sur_l_evenement_ouvert(self):
        b = self.bureau
        self.deux_tournois()
        qovi = Programme(b, QOVI)
        self.ouvrir_l_evenement(qovi)
        qovi.menu("Fichier", "Ouvrir QOVIWEB...")
        b.attendre_fenetre(r"^qoviweb")
        compagnon = Compagnon(b)
        jusqu_a(lambda: any("Open de test" in t for t in pilote.textes(compagnon.app())), 20,
                message="le compagnon sur l'événement", bureau=b, nom="compagnon")
        self.assertFalse(any("Aucun événement" in t for t in pilote.textes(compagnon.app())))
        lignes = self.tournois_du_compagnon(compagnon)
        b.capturer("compagnon_sur_l_evenement")
        self.assertEqual([(l.split("\t")[0], l.split("\t")[-1]) for l in lignes], [("A", "A.dade"), ("B", "B.dade")],
                         lignes)

    def test_les_fenetres_du_compagnon_dans_l_aire_de_travail(self):
        """Started from qovi's window spread over the screen, the companion's window and its event window
        open whole inside the work area, their frames included."""
        b = self.bureau
        qovi = Programme(b, QOVI)
        self.ouvrir_l_evenement(qovi)
        b.dimensionner(b.fenetres(r"^Qovi$")[-1])
        qovi.menu("Fichier", "Ouvrir QOVIWEB...")
        ax, ay, al, ah = b.aire_de_travail()

        def dedans(titre, largeur):
            def cadre():
                x, y, l, h = b.cadre(b.fenetres(titre)[-1])
                return l >= largeur and ax <= x and x + l <= ax + al and ay <= y and y + h <= ay + ah
            jusqu_a(cadre, message="« %s » dans l'aire de travail %s" % (titre, (ax, ay, al, ah)), bureau=b,
                    nom="aire_de_travail")

        b.attendre_fenetre(r"^qoviweb$")
        compagnon = Compagnon(b)
        jusqu_a(lambda: any("Open de test" in t for t in pilote.textes(compagnon.app())),
                message="le compagnon sur l'événement", bureau=b, nom="compagnon")
        dedans(r"^qoviweb$", 800)
        b.activer(b.fenetres(r"^qoviweb$")[-1])
        compagnon.menu("Événement", "Afficher l'événement...")
        b.attendre_fenetre(r"^qoviweb - ")
        dedans(r"^qoviweb - ", 600)
        b.capturer("fenetres_du_compagnon")

    @unittest.skipUnless(os.environ.get("QOVIWEB_CHROMEDRIVER"), "Chromium et son pilote")
    def test_un_resultat_saisi_au_telephone_arrive_dans_l_onglet(self):
        from boite_noire.outils import port_libre, resultat_en_base
        from navigateur.outils_navigateur import lancer_chromium, resultat_affiche, saisir_comme_joueur, attendre

        b = self.bureau
        port = port_libre()
        b.regler_compagnon(port=port)
        qovi = Programme(b, QOVI)
        self.ouvrir_l_evenement(qovi)
        qovi.menu("Événement", "Ouvrir les tournois")
        jusqu_a(lambda: "Rondes" in qovi.textes("^Qovi"), 20, message="l'onglet du tournoi", bureau=b, nom="onglet")
        qovi.menu("Fichier", "Ouvrir QOVIWEB...")
        b.attendre_fenetre(r"^qoviweb")
        compagnon = Compagnon(b)
        jusqu_a(lambda: any("Open de test" in t for t in pilote.textes(compagnon.app())), 20,
                message="le compagnon sur l'événement", bureau=b, nom="compagnon")
        compagnon.menu("Serveur", "Démarrer")
        jusqu_a(lambda: any("Serveur démarré" in t for t in pilote.textes(compagnon.app())), 20,
                message="le serveur démarré", bureau=b, nom="serveur")
        b.capturer("serveur_demarre")
        self.assertIn("SR : 2", qovi.textes("^Qovi"), "les deux tables sans résultat")

        telephone = lancer_chromium()
        self.addCleanup(telephone.quit)
        telephone.get("http://127.0.0.1:%d/ronde.html?t=A&onglet=TOUS" % port)
        saisir_comme_joueur(telephone, 1, "1-0")
        attendre(telephone, lambda d: resultat_affiche(d, 1) == "1-0")
        telephone.save_screenshot(os.path.join(pilote.CAPTURES, "qovi", "telephone_resultat_saisi.png"))
        jusqu_a(lambda: resultat_en_base(self.fichier, 2) == 3, 10, message="le résultat dans le fichier", bureau=b)
        self.assertEqual(resultat_en_base(self.fichier, 3), 1)

        # The tab reads the file again: one table left without a result, table 1 shown with its result.
        sr = jusqu_a(lambda: next(pilote.trouver(qovi.app(), roles=("label",), nom_exact="SR : 1"), None), 20,
                     message="l'onglet relu", bureau=b, nom="onglet_relu")
        b.capturer("resultat_du_telephone")
        x, y, l, h = pilote.etendue(sr.get_parent().get_parent())
        b.activer(b.fenetres(r"^Qovi$")[-1])
        b.cliquer(x + l / 2, y + 35)
        b.copier(lambda t: "JOUEUR002" in t, "la table copiée")
        self.assertEqual(b.presse_papiers().strip().split("\t")[2:5], ["JOUEUR002 Prénom", "1-0", "JOUEUR003 Prénom"])


class Compagnon(Programme):
    """The companion that qovi started: its windows and menus, found on the bus."""

    def __init__(self, bureau):
        self.bureau, self.nom_bus, self.processus = bureau, "qoviweb", None


if __name__ == "__main__":
    unittest.main()
