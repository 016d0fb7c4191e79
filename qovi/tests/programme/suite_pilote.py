"""The driver itself: on a window manager that does not come up, the display is never kept, the error says
why, and the next desktop gets a display of its own whose window manager is up; an action whose state does
not come is done once more, then fails saying what the windows showed; the accented letters are on keys."""

import os
import stat
import subprocess
import sys
import tempfile
import unittest

import pilote

ICI = os.path.dirname(os.path.abspath(__file__))
# In a process of its own: the driver keeps its display for the whole process.
ESSAI = """
import os, pilote
try:
    pilote.affichage({})
    print("gardé")
except pilote.Echec as e:
    print("échec :", e)
print("rien gardé" if not pilote._affichage else "gardé")
# The real window manager given the machine's own bound: a loaded machine may take more than the short one.
os.environ["PATH"] = os.environ["PATH_REEL"]
pilote.DELAI = float(os.environ["DELAI_REEL"])
pilote.affichage({})
from Xlib import display
d = display.Display(pilote._affichage["DISPLAY"])
print("second :", "gestionnaire" if pilote.gestionnaire_present(d) else "sans gestionnaire")
"""
FAUX = {
    "qui_finit": "#!/bin/sh\nexit 3\n",
    "qui_ne_prend_pas_l_ecran": "#!/bin/sh\nexec sleep 600\n",
}


class Affichage(unittest.TestCase):
    def essayer(self, faux):
        with tempfile.TemporaryDirectory() as dossier:
            openbox = os.path.join(dossier, "openbox")
            with open(openbox, "w") as f:
                f.write(faux)
            os.chmod(openbox, stat.S_IRWXU)
            env = dict(os.environ, PATH=dossier + os.pathsep + os.environ["PATH"], PATH_REEL=os.environ["PATH"],
                       PROGRAMME_DELAI="5", DELAI_REEL=str(pilote.DELAI), PYTHONPATH=ICI)
            r = subprocess.run([sys.executable, "-c", ESSAI], env=env, capture_output=True, text=True,
                               timeout=3 * pilote.DELAI)
        return r.stdout.splitlines(), r.stderr

    def test_un_affichage_sans_gestionnaire_n_est_jamais_garde(self):
        for nom, faux in FAUX.items():
            with self.subTest(openbox=nom):
                lignes, erreurs = self.essayer(faux)
                self.assertEqual(len(lignes), 3, erreurs)
                self.assertTrue(lignes[0].startswith("échec : "), lignes)
                self.assertIn("gestionnaire de fenêtres", lignes[0])
                self.assertEqual(lignes[1:], ["rien gardé", "second : gestionnaire"], erreurs)


# A desktop of its own with a short bound: an action whose state comes only after a second try, one whose
# state never comes, and the keyboard map the programs start with.
REPRISE = """
import pilote
from Xlib import display
with pilote.Bureau("pilote_reprise") as b:
    faites = []
    print("venu :", b.agir(lambda: faites.append(1), lambda: len(faites) == 2 and "oui", "l'état"), len(faites))
    faites.clear()
    try:
        b.agir(lambda: faites.append(1), lambda: False, "l'état jamais venu")
    except pilote.Echec as e:
        print("échec :", len(faites), "avant de recommencer, à l'écran" in str(e), "l'état jamais venu" in str(e))
    d = display.Display(b.env["DISPLAY"])
    premier = d.display.info.min_keycode
    symboles = {s for touche in d.get_keyboard_mapping(premier, d.display.info.max_keycode - premier + 1)
                for s in touche}
    print("absentes :", "".join(c for paire in pilote.LETTRES for c in paire if pilote.symbole(c) not in symboles))
"""


class Reprise(unittest.TestCase):
    def test_une_action_sans_effet_est_refaite_une_fois_puis_dit_ce_qui_etait_montre(self):
        env = dict(os.environ, PROGRAMME_DELAI="4", PYTHONPATH=ICI)
        r = subprocess.run([sys.executable, "-c", REPRISE], env=env, capture_output=True, text=True,
                           timeout=3 * pilote.DELAI)
        self.assertEqual(r.stdout.splitlines(), ["venu : oui 2", "échec : 2 True True", "absentes : "], r.stderr)


if __name__ == "__main__":
    unittest.main()
