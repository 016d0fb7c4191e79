"""Phones polling the companion once a second, against the real program pinned to one core, on the shipped
settings (qoviweb/qoviweb.xni as it is). For 100 and then 300 phones, each from an address of its own, prints
the median and 99th percentile of the reply times of each request kind, the refused writes (409) apart, and
the replies that were neither 200, 304 nor 409. One device besides them posts 100 results a minute. The goal: p99 under 50 ms.

    QOVIWEB_PROGRAMME=build/qoviweb/qoviweb QOVI_MODELE_VIERGE=build/share/qovi/vierge.dade \\
        python3 bench/qoviweb_charge/charge.py [seconds per run] [phones,...]

QOVIWEB_COEUR chooses the server's core (0 by default); the phones run on the other cores.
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

PLANCHES, POSTS_PAR_MINUTE = 100, 100
# What the round and check-in pages ask for at each refresh.
CHEMINS = ["/api/ronde/A", "/api/joueurs", "/api/config"]
ATTENDUS = {200, 304, 409}


def adresse(n):
    return "127.0.%d.%d" % (10 + n // 200, 1 + n % 200)


def lire(connexion, chemin, etiquettes, n):
    """One GET as phone `n` sends it, with the tag of its last copy; the status, 0 when the connection failed."""
    entetes = {"Accept-Encoding": "gzip", "Cookie": "kuuid=qw-%012x" % n}
    if chemin in etiquettes:
        entetes["If-None-Match"] = etiquettes[chemin]
    try:
        connexion.request("GET", chemin, headers=entetes)
        r = connexion.getresponse()
        r.read()
        if r.getheader("ETag"):
            etiquettes[chemin] = r.getheader("ETag")
        return r.status
    except (OSError, http.client.HTTPException):
        connexion.close()
        return 0


def telephone(port, fin, temps, refus, n):
    connexion = http.client.HTTPConnection("127.0.0.1", port, timeout=30, source_address=(adresse(n), 0))
    etiquettes = {}
    i = n
    time.sleep((n % 100) / 100.0)  # phones do not all refresh at the same instant
    while time.monotonic() < fin:
        chemin = CHEMINS[i % len(CHEMINS)]
        debut = time.perf_counter()
        statut = lire(connexion, chemin, etiquettes, n)
        temps.setdefault(chemin, []).append((time.perf_counter() - debut) * 1000)
        if statut not in ATTENDUS:
            refus.append((chemin, statut))
        i += 1
        time.sleep(max(0.0, 1.0 - (time.perf_counter() - debut)))


def arbitre(port, fin, temps, refusees, refus):
    connexion = http.client.HTTPConnection("127.0.0.1", port, timeout=30, source_address=("127.0.9.1", 0))
    k = 0
    while time.monotonic() < fin:
        planche = k % PLANCHES
        corps = json.dumps({"tag": "A", "ronde": 1, "table": planche + 1, "blanc": 2 + 2 * planche,
                            "noir": 3 + 2 * planche, "res": ["1-0", "0-1", "X-X"][k % 3]})
        debut = time.perf_counter()
        connexion.request("POST", "/api/resultat", body=corps, headers={"Content-Type": "application/json"})
        r = connexion.getresponse()
        r.read()
        # A refusal is fast for what it does not write: counted apart, never as a write.
        (refusees if r.status == 409 else temps).append((time.perf_counter() - debut) * 1000)
        if r.status not in ATTENDUS:
            refus.append(("POST /api/resultat", r.status))
        k += 1
        time.sleep(60.0 / POSTS_PAR_MINUTE)


def centile(valeurs, p):
    valeurs = sorted(valeurs)
    return valeurs[min(len(valeurs) - 1, int(len(valeurs) * p))]


def epingler(serveur):
    coeur = int(os.environ.get("QOVIWEB_COEUR", "0"))
    for tid in os.listdir("/proc/%d/task" % serveur.processus.pid):
        os.sched_setaffinity(int(tid), {coeur})
    autres = set(range(os.cpu_count())) - {coeur}
    if autres:
        os.sched_setaffinity(0, autres)


def mesurer(telephones, duree):
    dossier = tempfile.mkdtemp(prefix="qoviweb_charge_")
    try:
        evenement, _ = creer_evenement(os.path.join(dossier, "ev"), PLANCHES)
        os.makedirs(os.path.join(dossier, "app"))
        serveur = Serveur(evenement, os.path.join(dossier, "app"))
        epingler(serveur)
        fin = time.monotonic() + duree
        lectures, ecritures, refusees, refus = {}, [], [], []
        fils = [threading.Thread(target=telephone, args=(serveur.port, fin, lectures, refus, n))
                for n in range(telephones)]
        fils.append(threading.Thread(target=arbitre, args=(serveur.port, fin, ecritures, refusees, refus)))
        for f in fils:
            f.start()
        for f in fils:
            f.join()
        serveur.arreter()
        print("%d téléphones, %.0f s :" % (telephones, duree))
        for nom, t in [("GET " + c, lectures.get(c, [])) for c in CHEMINS] + [("POST /api/resultat", ecritures)]:
            if t:
                print("  %-20s n=%-6d médiane=%7.2f ms  p99=%7.2f ms" % (nom, len(t), statistics.median(t),
                                                                        centile(t, 0.99)))
        print("  écritures refusées (409) : %d" % len(refusees))
        print("  réponses inattendues : %d %s" % (len(refus), sorted(set(refus))[:5]))
    finally:
        shutil.rmtree(dossier, ignore_errors=True)


def main():
    duree = float(sys.argv[1]) if len(sys.argv) > 1 else 30
    nombres = [int(n) for n in (sys.argv[2] if len(sys.argv) > 2 else "100,300").split(",")]
    for n in nombres:
        mesurer(n, duree)


if __name__ == "__main__":
    main()
