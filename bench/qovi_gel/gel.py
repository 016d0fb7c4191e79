"""How long the desktop manager's window answers nothing when the engine returns a large round: a Swiss of
N players (4,992 by default) with rounds 1-4 played and 248 absent in round 5, opened in the built qovi on a
virtual X server, Tournoi > Apparier, then the window pinged (_NET_WM_PING) every 50 ms until the round is in
the file and the window answers again (with --reglages instead: Tournoi > Modifier le tournoi..., "Lieu :"
changed, Enregistrer). Prints the three longest gaps without an answer and when they started; with --pile, the main thread's stack sampled by gdb (at most three times) while the window has not
answered for 0.4 s; with --perf FILE, perf's record of qovi (its main thread's samples are the gap's work:
it waits for the engine in its event loop).

    python3 bench/qovi_gel/gel.py BUILD [--joueurs N] [--reglages] [--pile] [--perf FILE]
"""

import argparse
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import threading
import time

ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(ICI, "..", "..", "qovi", "tests", "programme"))

import pilote  # noqa: E402
from pilote import Bureau, Programme, jusqu_a  # noqa: E402

ABSENTS = 248


def creer(chemin, modele, n):
    """Rounds r = 1..4 pair player i with i XOR 2^(r-1), so that nobody meets anyone twice."""
    shutil.copyfile(modele, chemin)
    hasard = random.Random(5)
    colonnes = ["Ref", "Nom", "Prenom", "Elo", "Pointe"] + ["Rd%02d%s" % (r, c) for r in range(1, 6)
                                                              for c in ("Cl", "Adv", "Res")]
    lignes = {i: [i + 2, "JOUEUR%04d" % i, "Prénom", 2600 - i * 1600 // n, 1] for i in range(n)}
    for r in range(1, 5):
        for i in range(n):
            j = i ^ (1 << (r - 1))
            if j < i:
                continue
            code = hasard.choice((1, 2, 3))
            blanc, noir = (i, j) if r % 2 else (j, i)
            lignes[blanc] += ["B", noir + 2, code]
            lignes[noir] += ["N", blanc + 2, {1: 3, 2: 2, 3: 1}[code]]
    for i in range(n):
        lignes[i] += ["F", None, 0] if i >= n - ABSENTS else ["R", None, 0]
    with sqlite3.connect(chemin) as base:
        for variable, valeur in (("NbrRondes", "9"), ("RondeActive", "5"), ("Nom", "Open %d" % n),
                                 ("Lieu", "Quimper"), ("DateDebut", "12/05/2025"), ("DateFin", "14/05/2025")):
            if not base.execute("UPDATE INFO SET [Value] = ? WHERE Variable = ?", (valeur, variable)).rowcount:
                base.execute("INSERT INTO INFO (Variable, [Value]) VALUES (?, ?)", (variable, valeur))
        base.executemany("INSERT INTO JOUEUR (%s) VALUES (%s)" % (", ".join(colonnes), ", ".join("?" * len(colonnes))),
                         [lignes[i] for i in range(n)])


class Pings(threading.Thread):
    """The window pinged every 50 ms; each answer's time kept."""

    def __init__(self, bureau, fenetre):
        super().__init__(daemon=True)
        self.bureau, self.fenetre = bureau, fenetre
        self.reponses = []
        self.fin = False

    def run(self):
        from Xlib import X, display, protocol

        d = display.Display(self.bureau.env["DISPLAY"])
        protocoles, ping = d.intern_atom("WM_PROTOCOLS"), d.intern_atom("_NET_WM_PING")
        d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        cible = d.create_resource_object("window", self.fenetre)
        prochain = 0
        while not self.fin:
            maintenant = time.monotonic()
            if maintenant >= prochain:
                marque = int(maintenant * 1000) & 0x7FFFFFFF
                cible.send_event(protocol.event.ClientMessage(window=cible, client_type=protocoles,
                                                              data=(32, [ping, marque, self.fenetre, 0, 0])),
                                 event_mask=0)
                d.flush()
                prochain = maintenant + 0.05
            while d.pending_events():
                e = d.next_event()
                if e.type == X.ClientMessage and e.client_type == protocoles and e.data[1][0] == ping:
                    self.reponses.append(time.monotonic())
            time.sleep(0.01)


def enfants(pid):
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
            return f.read().split()
    except OSError:
        return []


def pile(pid):
    r = subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex", "thread 1", "-ex", "bt 25"], capture_output=True,
                       text=True, timeout=60)
    return "\n".join(l for l in r.stdout.splitlines() if l.startswith("#"))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build")
    p.add_argument("--joueurs", type=int, default=4992)
    p.add_argument("--pile", action="store_true")
    p.add_argument("--perf", help="perf's record of qovi from the click to the end, into this file")
    p.add_argument("--reglages", action="store_true",
                   help="instead of the pairing: Tournoi > Modifier le tournoi..., a new Lieu, Enregistrer")
    a = p.parse_args()
    a.build = os.path.abspath(a.build)
    qovi = os.path.join(a.build, "qovi", "qovi")
    with Bureau("bench_gel") as b:
        chemin = os.path.join(b.env["HOME"], "open.dade")
        creer(chemin, os.path.join(a.build, "share", "qovi", "vierge.dade"), a.joueurs)
        programme = Programme(b, qovi, chemin)
        fenetre = b.attendre_fenetre(r"^Qovi(?! - Reprendre)")
        b.dimensionner(fenetre)
        jusqu_a(lambda: "Rondes" in programme.textes("^Qovi"), message="l'onglet du tournoi", bureau=b)
        time.sleep(3)
        pings = Pings(b, fenetre)
        pings.start()
        debut = time.monotonic()
        perf = None
        if a.perf:
            perf = subprocess.Popen(["perf", "record", "-q", "-F", "250", "--call-graph", "dwarf,16384", "-t",
                                     str(programme.processus.pid), "-o", a.perf],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        echantillons = []
        if a.reglages:
            debut = reglages(b, programme, chemin, pings, debut)
        else:
            debut = apparier(a, programme, chemin, pings, debut, echantillons)
        time.sleep(5)
        if perf:
            perf.send_signal(2)
            perf.wait()
        pings.fin = True
        pings.join()
        temps = [debut] + pings.reponses
        ecarts = sorted(((t2 - t1, t1 - debut) for t1, t2 in zip(temps, temps[1:])), reverse=True)
        print("joueurs %d%s" % (a.joueurs, ", Enregistrer des réglages" if a.reglages else ""))
        for ecart, quand in ecarts[:3]:
            print("écart sans réponse %.2f s à +%.1f s" % (ecart, quand))
        for e in echantillons:
            print(e)


def reglages(b, programme, chemin, pings, debut):
    """The dialog opened and "Lieu :" typed before the pings count: the gaps are Enregistrer's, from the click."""
    programme.menu("Tournoi", "Modifier le tournoi...")
    dialogue = pilote.fenetre_montrant(programme, "Points de l'exempt", b)
    b.remplir(dialogue, [("Lieu :", "Brest")])
    enregistrer = pilote.bouton(dialogue, "Enregistrer")
    clic = time.monotonic()
    pings.reponses.clear()
    b.cliquer_element(enregistrer)
    lieu = lambda: pilote.sqlite(chemin, "SELECT [Value] FROM INFO WHERE Variable = 'Lieu'")[0][0]
    jusqu_a(lambda: lieu() == "Brest" and pings.reponses and time.monotonic() - pings.reponses[-1] < 0.2,
            pas=0.05, message="le Lieu dans le fichier et la fenêtre qui répond")
    return clic


def apparier(a, programme, chemin, pings, debut, echantillons):
    programme.menu("Tournoi", "Apparier")

    def apparie():
        dernier = pings.reponses[-1] if pings.reponses else debut
        if a.pile and len(echantillons) < 3 and time.monotonic() - debut > 3 and time.monotonic() - dernier > 0.4:
            echantillons.append(pile(programme.processus.pid))
        n = pilote.sqlite(chemin, "SELECT COUNT(*) FROM JOUEUR WHERE Rd05Cl IN ('B', 'N')")[0][0]
        return n > 0 and not enfants(programme.processus.pid) and time.monotonic() - dernier < 0.2
    jusqu_a(apparie, pas=0.05, message="la ronde 5 dans le fichier et la fenêtre qui répond")
    return debut

if __name__ == "__main__":
    main()
