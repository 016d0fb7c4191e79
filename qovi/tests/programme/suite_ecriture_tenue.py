"""The desktop manager while a write of its is held by a stalling disk (the stop tool holds one sync of the
write, its commit, its note or its side file, until the test has seen the windows): they answer the window
manager and the accessibility bus, paint again what was covered, show the busy cursor and take no key; once
the sync goes through, the write is stored with its journal line, the key typed meanwhile acts as after a
quick write, the keyboard is where it was, and keys write again."""

import os
import signal
import time
import unittest

import pilote
import suite_concurrence
import suite_ecritures
import suite_fermeture
from pilote import Bureau, jusqu_a
from suite_concurrence import curseur, repond_au_ping
from suite_ecritures import ANNEXE, COMMIT

QOVI = suite_ecritures.QOVI
NOTE = ".A.qovi.ecriture"  # the write's note, written before its commit
# A colour no theme paints (red 0x12, green 0xEB, blue 0x7C), as the screen's pixels hold it (blue first).
COULEUR = 0x12EB7C
OCTETS_COULEUR = b"\x7c\xeb\x12"


def interieur(cadre):
    """The part of a window's frame that its program paints: inside the window manager's borders and title."""
    x, y, l, h = cadre
    return x + 12, y + 60, l - 24, h - 90


def image(bureau, zone):
    """The screen's pixels in `zone` (x, y, width, height), 4 bytes each, blue first."""
    from Xlib import X

    x, y, l, h = zone
    with pilote.serveur_x(bureau.env["DISPLAY"], "les pixels de l'écran") as d:
        return d.screen().root.get_image(x, y, l, h, X.ZPixmap, 0xFFFFFFFF).data


def peinte(donnees):
    """A program's painting there: none of the covering colour left, and more than one flat colour."""
    echantillon = {bytes(donnees[i:i + 3]) for i in range(0, len(donnees), 4 * 1009)}
    return OCTETS_COULEUR not in donnees and len(echantillon) > 2


def couvrir(bureau, zone):
    """A window of ours in COULEUR over `zone`, kept until the screen shows it, then gone: what lies beneath
    is left for its program to paint again."""
    from Xlib import X

    x, y, l, h = zone
    milieu = (x + l // 2 - 5, y + h // 2 - 5, 10, 10)
    with pilote.serveur_x(bureau.env["DISPLAY"], "la fenêtre qui couvre") as d:
        ecran = d.screen()
        w = ecran.root.create_window(x, y, l, h, 0, ecran.root_depth, X.InputOutput, X.CopyFromParent,
                                     background_pixel=COULEUR, override_redirect=True)
        w.map()
        d.sync()
        montree = lambda: {bytes(p[i:i + 3]) for p in [image(bureau, milieu)] for i in range(0, len(p), 4)} == \
            {OCTETS_COULEUR}
        jusqu_a(montree, message="la fenêtre qui couvre montrée", bureau=bureau, nom="couverte")
        w.destroy()
        d.sync()


def vue_par_le_gestionnaire(bureau, fenetre):
    """Once the window manager took a request sent after the ones before it (it puts the window above the
    others, which its state then says), it has passed those on to the window: a ping sent next reaches the
    window behind them."""
    from Xlib import X, protocol

    with pilote.serveur_x(bureau.env["DISPLAY"], "le gestionnaire de fenêtres") as d:
        etat, dessus = d.intern_atom("_NET_WM_STATE"), d.intern_atom("_NET_WM_STATE_ABOVE")
        cible = d.create_resource_object("window", fenetre)
        d.screen().root.send_event(protocol.event.ClientMessage(window=cible, client_type=etat,
                                                                data=(32, [1, dessus, 0, 2, 0])),
                                   event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        d.sync()

        def dessus_dit():
            p = cible.get_full_property(etat, X.AnyPropertyType)
            return p is not None and dessus in p.value
        jusqu_a(dessus_dit, message="la fenêtre mise au-dessus par le gestionnaire", bureau=bureau, nom="dessus")


@unittest.skipUnless(QOVI and suite_concurrence.QOVIWEB and suite_concurrence.MODELE and suite_concurrence.MATCHLOOM
                     and suite_concurrence.ARRET_FSYNC, "les deux programmes, le moteur et l'outil d'arrêt")
class EcritureTenue(unittest.TestCase):
    for _nom in ("lancer", "partie", "journal", "nommees", "info", "annexe", "arretable", "reglages", "clavier",
                 "reglages_gardes", "boite"):
        locals()[_nom] = getattr(suite_concurrence.Concurrence, _nom)
    preparer = suite_ecritures.EcrituresTuees.preparer
    del _nom

    def setUp(self):
        self.bureau = Bureau(os.path.join("qovi_ecriture_tenue", self._testMethodName)).__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)
        self.dossier = os.path.join(self.bureau.dossier, "ev")
        self.chemin = os.path.join(self.dossier, "A.dade")

    def test_la_fenetre_repond_pendant_une_ecriture_tenue(self):
        resultat = "J05 P - J07 P : (vide) -> 1-0"
        reglages = "Tournoi : Lieu Quimper -> Brest"
        cas = [
            # (name, the writer, the sync held, its journal line, its check, keys during the hold)
            ("clavier, commit tenu", self.clavier, COMMIT, resultat, self.resultat_garde, True),
            ("réglages, commit tenu", self.reglages, COMMIT, reglages, self.reglages_gardes, False),
            ("réglages, note tenue", self.reglages, NOTE, reglages, self.reglages_gardes, False),
            ("réglages, fichier annexe tenu", self.reglages, ANNEXE, reglages, self.reglages_gardes, False),
        ]
        for nom, action, motif, ligne, verifier, touches in cas:
            with self.subTest(nom):
                try:
                    self.une_ecriture_tenue(nom, action, motif, ligne, touches)
                    verifier(True)
                    self.assertFalse(os.path.exists(os.path.join(self.dossier, NOTE)))
                    self.clavier_rendu(touches)
                finally:
                    for p in pilote.processus_avec(self.bureau.env["APPDATA"]):
                        os.kill(p, signal.SIGKILL)

    def test_la_fermeture_demandee_pendant_une_ecriture_tenue_ferme_apres(self):
        """The window's close box clicked while the keypad's 1-0 is held in its commit: nothing closes during the
        hold; once the sync is given back the write is stored with its line and the program ends, as the same
        click ends it without a hold (suite_fermeture)."""
        b = self.bureau
        armer, arrete, ralentir = self.disque_qui_tient()
        self.clavier(lambda: armer(COMMIT))
        jusqu_a(arrete, message="l'écriture tenue par le disque", bureau=b, nom="tenue")
        suite_fermeture.demande_de_fermeture(b, self.principale)
        vue_par_le_gestionnaire(b, self.principale)
        self.assertTrue(repond_au_ping(b, self.principale), "la demande de fermeture reçue pendant l'écriture")
        self.assertTrue(self.qovi.vivant(), "rien ne ferme pendant l'écriture")
        self.assertEqual(self.nommees("J05 P - J07 P"), [], "l'écriture encore tenue")
        os.remove(ralentir)
        jusqu_a(lambda: not self.qovi.vivant(), message="qovi fini après l'écriture", bureau=b, nom="fin")
        self.resultat_garde(True)
        self.assertFalse(os.path.exists(os.path.join(self.dossier, NOTE)))

    def disque_qui_tient(self):
        """The tournament prepared and qovi started on a disk that holds the armed sync until the file it gives
        is removed; gives `armer`, `arrete` and that file."""
        self.preparer()
        _, armer, arrete = self.arretable(self.lancer)
        ralentir = os.path.join(self.bureau.dossier, "arret", "ralentir")
        with open(ralentir, "w") as f:
            f.write("retrait\n")
        return armer, arrete, ralentir

    def resultat_garde(self, garde):
        self.assertEqual(self.partie(3, 4)[2], 3 if garde else 0)
        self.assertEqual(self.partie(3, 6)[2], 1 if garde else 0)
        self.assertEqual([l.split("\t")[-1] for l in self.nommees("J05 P - J07 P")], ["J05 P - J07 P : (vide) -> 1-0"],
                         "une seule ligne : la touche tapée pendant l'écriture n'a pas remplacé le résultat")

    def une_ecriture_tenue(self, nom, action, motif, ligne, touches):
        b = self.bureau
        armer, arrete, ralentir = self.disque_qui_tient()
        x, y, l, h = b.cadre(self.principale)
        # Left of the middle: on the main window, beside any box shown over it.
        vise = [str(x + 60), str(y + h // 2)]
        b.x("xdotool", "mousemove", "--sync", *vise)
        fleche = curseur(b)
        action(lambda: armer(motif))
        jusqu_a(arrete, message="l'écriture tenue par le disque", bureau=b, nom="tenue")
        tenue = lambda: not self.nommees(ligne)
        debut = time.monotonic()

        self.assertTrue(repond_au_ping(b, self.principale), "la fenêtre répond au gestionnaire de fenêtres")
        self.assertTrue(tenue(), "réponse au ping pendant l'écriture")
        self.assertIn("Rondes", self.qovi.textes("^Qovi"), "la fenêtre répond au bus d'accessibilité")
        self.assertTrue(tenue(), "réponse du bus pendant l'écriture")
        zone = interieur((x, y, l, h))
        couvrir(b, zone)
        self.assertTrue(jusqu_a(lambda: peinte(image(b, zone)) or not tenue(), message="la fenêtre repeinte",
                                bureau=b, nom="repeinte") and tenue(), "la fenêtre repeinte pendant l'écriture")
        # The pointer moved, as an arbiter's hand does: the toolkit shows a window's cursor as it enters it.
        b.x("xdotool", "mousemove", "--sync", str(x + 90), vise[1])
        b.x("xdotool", "mousemove", "--sync", *vise)
        self.assertTrue(jusqu_a(lambda: curseur(b) != fleche or not tenue(), message="le curseur d'attente",
                                bureau=b, nom="curseur") and tenue(), "le curseur d'attente pendant l'écriture")
        if touches:
            b.touches("KP_2")  # 0-1 on the board being written (the last, whose selection stays): kept for after it
        b.capturer("pendant_" + nom.replace(", ", "_").replace(" ", "_"))
        self.assertTrue(tenue(), "tout vu pendant l'écriture (%.1f s)" % (time.monotonic() - debut))
        os.remove(ralentir)  # the disk gives the sync back

        jusqu_a(lambda: self.nommees(ligne), message="l'écriture finie, sa ligne au journal", bureau=b, nom="finie")
        if touches:
            self.touche_apres_l_ecriture()

    def touche_apres_l_ecriture(self):
        """The key typed during the write, handed on after it, asks as on a board just entered; "Non" keeps it."""
        b = self.bureau
        question = self.boite("Remplacer le résultat ?", pilote.DELAI)
        self.assertIsNotNone(question, "la touche tapée pendant l'écriture prise après elle")
        self.assertTrue(any("Nouveau résultat : 0-1" in t for t in pilote.textes(question)), pilote.textes(question))
        ouverte = lambda: self.boite("Remplacer le résultat ?", 0)
        b.cliquer_jusqu_a(lambda: pilote.bouton(ouverte(), "Non"), lambda: ouverte() is None, "la question fermée",
                          nom="non")

    def clavier_rendu(self, apres_la_touche):
        """The keyboard back where it was: the list copies its selected board; then a key writes again."""
        b = self.bureau
        if apres_la_touche:
            b.copier(lambda t: "J05" in t, "la liste a de nouveau le clavier")
        b.activer(self.principale)
        b.chercher("J04")
        b.touches("KP_1")
        jusqu_a(lambda: self.partie(3, 3)[2] == 3 and self.nommees("J04 P - J03 P : (vide) -> 1-0"),
                message="la touche suivante enregistrée", bureau=b, nom="suivante")


if __name__ == "__main__":
    unittest.main()
