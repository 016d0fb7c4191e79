"""How the built desktop manager's main window ends under a window manager (openbox), which keeps Alt+F4
for itself and turns it into a close request: Alt+F4 leaves the window open and asks nothing, the window
manager's close (its close box) closes at once, and Fichier > Quitter closes."""

import os
import signal
import time
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
TITRE_PRINCIPAL = r"^Qovi(?! - Reprendre)"


def demande_de_fermeture(bureau, fenetre):
    """What the close box does: the window manager asked, through the root window, to close `fenetre`."""
    from Xlib import X, display, protocol

    d = display.Display(bureau.env["DISPLAY"])
    try:
        racine = d.screen().root
        message = protocol.event.ClientMessage(window=d.create_resource_object("window", fenetre),
                                               client_type=d.intern_atom("_NET_CLOSE_WINDOW"),
                                               data=(32, [0, 2, 0, 0, 0]))
        racine.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        d.sync()
    finally:
        d.close()


@unittest.skipUnless(QOVI, "QOVI_PROGRAMME : le programme construit")
class Fermeture(unittest.TestCase):
    def setUp(self):
        try:
            self.bureau = b = Bureau(os.path.join("qovi_fermeture", self._testMethodName)).__enter__()
        except pilote.Echec as e:
            if "openbox" in str(e):
                self.skipTest("openbox ne démarre pas : %s" % e)
            raise
        self.addCleanup(b.__exit__, None, None, None)
        self.qovi = Programme(b, QOVI, nom_bus="qovi")
        self.addCleanup(self.qovi.arreter)
        self.principale = b.attendre_fenetre(TITRE_PRINCIPAL)
        b.dimensionner(self.principale)
        b.activer(self.principale)

    def reste_ouverte(self):
        """Still running with its main window, and no box asking anything, a good while after the request."""
        time.sleep(pilote.COURT)
        if not self.qovi.vivant():
            self.fail("qovi a fini (code %s) : %s" % (self.qovi.processus.returncode, self.qovi.sortie()[-3000:]))
        self.assertIn(self.principale, self.bureau.fenetres(TITRE_PRINCIPAL))
        self.assertEqual([t for t in self.bureau.titres() if not t.startswith("Qovi")], [])

    def finit(self):
        jusqu_a(lambda: not self.qovi.vivant(), message="fin de qovi", bureau=self.bureau, nom="fin")

    def test_alt_f4_ne_ferme_pas_la_fenetre_principale(self):
        b = self.bureau
        # Held as a person holds them: the window manager acts on the key's press.
        b.x("xdotool", "keydown", "alt", "keydown", "F4")
        try:
            time.sleep(1.0)
        finally:
            b.x("xdotool", "keyup", "F4", "keyup", "alt")
        b.capturer("apres_alt_f4")
        self.reste_ouverte()
        self.qovi.menu("Fichier", "Quitter")
        self.finit()

    def test_alt_f4_traite_apres_les_touches_relachees_ne_ferme_pas(self):
        """A loaded machine handles the window manager's request after Alt+F4 is up: the program stopped
        while the keys are pressed and released, then let go on."""
        b = self.bureau
        os.kill(self.qovi.processus.pid, signal.SIGSTOP)
        try:
            b.x("xdotool", "keydown", "alt", "key", "F4", "keyup", "alt")
            time.sleep(0.5)
        finally:
            os.kill(self.qovi.processus.pid, signal.SIGCONT)
        self.reste_ouverte()
        self.qovi.menu("Fichier", "Quitter")
        self.finit()

    def test_la_case_de_fermeture_ferme_aussitot(self):
        demande_de_fermeture(self.bureau, self.principale)
        self.finit()
