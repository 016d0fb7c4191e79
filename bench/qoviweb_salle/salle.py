"""The seeded venue of the black-box suite (`boite_noire.groupe.salle.SalleSemee`) run longer: several seeds,
many steps each. Prints, per seed, the steps drawn, the posts acknowledged, refused and unanswered, and the
time taken; it stops at the first seed whose check fails, naming the step.

    QOVIWEB_PILOTE=build/qoviweb/qoviweb_pilote_essai QOVI_MODELE_VIERGE=build/share/qovi/vierge.dade \\
        python3 bench/qoviweb_salle/salle.py [steps] [first seed] [seeds]
"""

import os
import subprocess
import sys
import time

TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "qoviweb", "tests")


def main():
    pas = sys.argv[1] if len(sys.argv) > 1 else "60"
    premiere = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    nombre = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    for graine in range(premiere, premiere + nombre):
        debut = time.monotonic()
        env = dict(os.environ, QOVIWEB_SALLE_GRAINE=str(graine), QOVIWEB_SALLE_PAS=pas)
        r = subprocess.run([sys.executable, "-m", "unittest", "boite_noire.groupe.salle.SalleSemee"],
                           cwd=TESTS, env=env, capture_output=True, text=True)
        lignes = [l for l in (r.stdout + r.stderr).splitlines() if l.startswith("salle :")]
        print("graine %d : %s, %.0f s" % (graine, "réussie" if r.returncode == 0 else "ÉCHEC",
                                          time.monotonic() - debut))
        print("  " + (lignes[0] if lignes else (r.stdout + r.stderr)[-3000:]))
        sys.stdout.flush()
        if r.returncode != 0:
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
