"""300 devices reading rounds and players, and 100 result posts a minute, against the real program pinned
to one core. Prints the median and 99th percentile of the reply times, first with the shipped settings
(players list cached, pairings read from the file each time), then with the pairings cached as well
(`boost_rondes = 1`, what a venue with hundreds of phones sets). The settings file beside the program of
the development tree is written for the second run and removed afterwards; an existing one is left alone
and the second run skipped.

    QOVIWEB_PROGRAMME=build/qoviweb/qoviweb QOVI_MODELE_VIERGE=build/share/qovi/vierge.dade \\
        python3 bench/qoviweb_qw/charge_serveur.py [seconds]
"""

import http.client
import json
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "qoviweb", "tests"))
from boite_noire.outils import Serveur, creer_evenement  # noqa: E402

APPAREILS, PLANCHES, POSTS_PAR_MINUTE = 300, 100, 100


def lecteur(port, fin, temps, n):
    # Each device from an address of its own, as on a venue's network.
    connexion = http.client.HTTPConnection("127.0.0.1", port, timeout=30,
                                           source_address=("127.0.%d.%d" % (1 + n // 200, 1 + n % 200), 0))
    chemins = ["/api/ronde/A", "/api/joueurs"]
    i = n
    while time.monotonic() < fin:
        debut = time.perf_counter()
        connexion.request("GET", chemins[i % 2], headers={"Accept-Encoding": "gzip", "Cookie": "kuuid=qw-%012x" % n})
        r = connexion.getresponse()
        r.read()
        temps.setdefault(chemins[i % 2], []).append((time.perf_counter() - debut) * 1000)
        i += 1
        time.sleep(1.0)  # a page refreshes about once a second at most


def ecrivain(port, fin, temps):
    connexion = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    k = 0
    while time.monotonic() < fin:
        planche = k % PLANCHES
        corps = json.dumps({"tag": "A", "ronde": 1, "blanc": 2 + 2 * planche, "noir": 3 + 2 * planche,
                            "res": ["1-0", "0-1", "X-X"][k % 3] if k < PLANCHES else "1-0"})
        debut = time.perf_counter()
        connexion.request("POST", "/api/resultat", body=corps, headers={"Content-Type": "application/json"})
        connexion.getresponse().read()
        temps.append((time.perf_counter() - debut) * 1000)
        k += 1
        time.sleep(60.0 / POSTS_PAR_MINUTE)


def centile(valeurs, p):
    valeurs = sorted(valeurs)
    return valeurs[min(len(valeurs) - 1, int(len(valeurs) * p))]


REGLAGES = os.path.join(os.path.dirname(__file__), "..", "..", "qoviweb", "qoviweb.xni")


def main():
    duree = float(sys.argv[1]) if len(sys.argv) > 1 else 30
    print("Réglages livrés (pointage en cache, rondes lues dans le fichier) :")
    mesurer(duree)
    if os.path.exists(REGLAGES):
        print("%s existe : seconde mesure omise" % REGLAGES)
        return
    with open(REGLAGES, "w", encoding="utf-8") as f:
        f.write("[serveur]\nboost_rondes = 1\n")
    try:
        print("Rondes en cache aussi (boost_rondes = 1) :")
        mesurer(duree)
    finally:
        os.remove(REGLAGES)


def mesurer(duree):
    dossier = tempfile.mkdtemp(prefix="qoviweb_bench_")
    try:
        evenement, _ = creer_evenement(os.path.join(dossier, "ev"), PLANCHES)
        os.makedirs(os.path.join(dossier, "app"))
        serveur = Serveur(evenement, os.path.join(dossier, "app"))
        coeur = int(os.environ.get("QOVIWEB_COEUR", "0"))
        os.sched_setaffinity(serveur.processus.pid, {coeur})
        for tid in os.listdir("/proc/%d/task" % serveur.processus.pid):
            os.sched_setaffinity(int(tid), {coeur})
        fin = time.monotonic() + duree
        lectures, ecritures = {}, []
        fils = [threading.Thread(target=lecteur, args=(serveur.port, fin, lectures, n)) for n in range(APPAREILS)]
        fils.append(threading.Thread(target=ecrivain, args=(serveur.port, fin, ecritures)))
        for f in fils:
            f.start()
        for f in fils:
            f.join()
        serveur.arreter()
        for nom, t in sorted(lectures.items()) + [("POST /api/resultat", ecritures)]:
            print("%-20s n=%-6d mediane=%.2f ms  p99=%.2f ms" % (nom, len(t), statistics.median(t), centile(t, 0.99)))
    finally:
        shutil.rmtree(dossier, ignore_errors=True)


if __name__ == "__main__":
    main()
