"""Phones spread over a server group of three companions, polling once a second, each reading one of the
three members' rounds in turn: two reads in three go through the member the phone talks to and come back
signed by the owner. One device per member posts results for another member's tournament. Prints, per
request kind (local or relayed read, relayed write, refused write apart), the median and 99th percentile of the reply times,
the replies that were neither 200, 304 nor 409, the acknowledged relayed writes missing from their owner's
file, each companion's processor time and the machine's load. Each PC that joined is confirmed with A's
group fingerprint first, as the arbiter does: until then it relays no write.

    QOVIWEB_PILOTE=build/qoviweb/qoviweb_pilote_essai QOVI_MODELE_VIERGE=build/share/qovi/vierge.dade \\
        python3 bench/qoviweb_groupe/groupe.py [seconds] [phones]

Phones run as threads in several worker processes, so that the client's interpreter lock does not
pace them.
"""

import http.client
import json
import multiprocessing
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "qoviweb", "tests"))
from boite_noire.outils import Pilote, creer_evenement, port_libre, resultat_en_base  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "qoviweb_charge"))
from charge import adresse, lire  # noqa: E402

TAGS, CODE, PLANCHES, TRAVAILLEURS = "ABC", "Code du banc", 100, 4
ATTENDUS = {200, 304, 409}


def telephone(n, ports, fin, temps, refus):
    membre = TAGS[n % 3]
    connexion = http.client.HTTPConnection("127.0.0.1", ports[membre], timeout=30, source_address=(adresse(n), 0))
    etiquettes, i = {}, n
    time.sleep((n % 100) / 100.0)
    while time.monotonic() < fin:
        tag = TAGS[i % 3]
        chemin = "/api/ronde/" + tag
        genre = "lecture locale" if tag == membre else "lecture relayée"
        debut = time.perf_counter()
        statut = lire(connexion, chemin, etiquettes, n)
        temps.append((genre, (time.perf_counter() - debut) * 1000))
        if statut not in ATTENDUS:
            refus.append((genre, statut))
        i += 1
        time.sleep(max(0.0, 1.0 - (time.perf_counter() - debut)))


def ecrivain(membre, ports, fin, temps, refus, acquittes):
    """A device on `membre` posting a result every 0.6 s for the next member's tournament."""
    cible = TAGS[(TAGS.index(membre) + 1) % 3]
    connexion = http.client.HTTPConnection("127.0.0.1", ports[membre], timeout=30)
    k = 0
    while time.monotonic() < fin:
        planche = k % PLANCHES
        corps = json.dumps({"tag": cible, "ronde": 1, "blanc": 2 + 2 * planche, "noir": 3 + 2 * planche,
                            "res": ["1-0", "0-1", "X-X"][k % 3]})
        debut = time.perf_counter()
        try:
            connexion.request("POST", "/api/resultat", body=corps, headers={"Content-Type": "application/json"})
            r = connexion.getresponse()
            r.read()
            statut = r.status
        except (OSError, http.client.HTTPException):
            connexion.close()
            statut = 0
        # A refusal is fast for what it does not write: its times go apart, never among the writes.
        genre = "écriture refusée (409)" if statut == 409 else "écriture relayée"
        temps.append((genre, (time.perf_counter() - debut) * 1000))
        if statut == 200:
            acquittes.append((cible, 2 + 2 * planche))
        if statut not in ATTENDUS:
            refus.append(("écriture relayée", statut))
        k += 1
        time.sleep(0.6)


def travailleur(numeros, ports, fin, file):
    temps, refus = [], []
    fils = [threading.Thread(target=telephone, args=(n, ports, fin, temps, refus)) for n in numeros]
    for f in fils:
        f.start()
    for f in fils:
        f.join()
    file.put((temps, refus))


def cpu(pid):
    with open("/proc/%d/stat" % pid) as f:
        champs = f.read().rsplit(")", 1)[1].split()
    return (int(champs[11]) + int(champs[12])) / os.sysconf("SC_CLK_TCK")


def main():
    duree = float(sys.argv[1]) if len(sys.argv) > 1 else 60
    nombre = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    dossier = tempfile.mkdtemp(prefix="qoviweb_banc_groupe_")
    compagnons, ports, fichiers, acquittes = {}, {}, {}, []
    try:
        for tag in TAGS:
            evenement, fichiers[tag] = creer_evenement(os.path.join(dossier, tag, "ev"), planches=PLANCHES, tag=tag)
            appdata = os.path.join(dossier, tag, "appdata")
            os.makedirs(appdata)
            ports[tag] = port_libre()
            compagnons[tag] = Pilote(evenement, appdata, ports[tag], ("--adresse", "127.0.0.1", "--periode", "2"))
        assert compagnons["A"].ordre("creer", "Banc", CODE, "PC-A") == ""
        for tag in "BC":
            compagnons[tag].ordre("rejoindre", "127.0.0.1:%d" % ports["A"], CODE, "PC-" + tag)
        time.sleep(8)
        # As the arbiter does: each PC that joined relays writes once its group fingerprint is A's.
        empreinte = json.loads(compagnons["A"].ordre("etat"))["empreinte_groupe"]
        for tag in "BC":
            compagnons[tag].ordre("confirmer", empreinte)
        avant = {tag: cpu(c.processus.pid) for tag, c in compagnons.items()}
        fin = time.monotonic() + duree
        file = multiprocessing.Queue()
        travailleurs = [multiprocessing.Process(target=travailleur,
                                                args=(list(range(k, nombre, TRAVAILLEURS)), ports, fin, file))
                        for k in range(TRAVAILLEURS)]
        for t in travailleurs:
            t.start()
        temps, refus = [], []
        ecrivains = [threading.Thread(target=ecrivain, args=(tag, ports, fin, temps, refus, acquittes))
                     for tag in TAGS]
        for e in ecrivains:
            e.start()
        for _ in travailleurs:
            t_, r_ = file.get()
            temps += t_
            refus += r_
        for t in travailleurs:
            t.join()
        for e in ecrivains:
            e.join()
        apres = {tag: cpu(c.processus.pid) for tag, c in compagnons.items()}
        print("%d phones over %s, %.0f s" % (nombre, ", ".join(TAGS), duree))
        for genre in sorted({g for g, _ in temps}):
            t = sorted(ms for g, ms in temps if g == genre)
            p99 = t[min(len(t) - 1, int(len(t) * 0.99))]
            print("  %-16s %7d replies  p50 %6.1f ms  p99 %6.1f ms  max %6.1f ms" % (
                genre, len(t), statistics.median(t), p99, t[-1]))
        print("  refused or failed: %d %s" % (len(refus), sorted(set(refus))[:10]))
        # A write acknowledged is in its owner's file.
        perdus = [(t, b) for t, b in acquittes if resultat_en_base(fichiers[t], b) == 0]
        print("  relayed writes acknowledged: %d, not in the owner's file: %d" % (len(acquittes), len(perdus)))
        for tag in TAGS:
            print("  PC-%s: %.0f %% of one core" % (tag, 100 * (apres[tag] - avant[tag]) / duree))
        with open("/proc/loadavg") as f:
            print("  machine: load average %s (1 min) on %d cores" % (f.read().split()[0], os.cpu_count()))
    finally:
        for c in compagnons.values():
            c.arreter()
        shutil.rmtree(dossier, ignore_errors=True)


if __name__ == "__main__":
    main()
