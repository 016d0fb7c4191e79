import concurrent.futures
import sqlite3
import threading
import time
import unittest

from .outils import DELAI, AvecServeur, journal_des_saisies, resultat_en_base

PLANCHES = 100
CONFLITS = range(0, PLANCHES, 10)  # boards where a second device enters another result
CODES = {"1-0": 3, "0-1": 1, "X-X": 2}


def verrouiller(fichier, fois=2, duree=3.0):
    for _ in range(fois):
        base = sqlite3.connect(fichier, timeout=DELAI, isolation_level=None)
        base.execute("BEGIN EXCLUSIVE")
        time.sleep(duree)
        base.execute("COMMIT")
        base.close()
        time.sleep(0.3)


class Charge(AvecServeur, unittest.TestCase):
    planches = PLANCHES

    def entrer(self, planche, res, fois):
        a = self.appareil("Table %d" % (planche + 1), source="127.0.3.%d" % (planche + 1))
        statuts = []
        corps = {"tag": "A", "ronde": 1, "table": planche + 1, "blanc": 2 + 2 * planche, "noir": 3 + 2 * planche,
                 "res": res}
        for _ in range(fois):
            # Told "busy" while the lock is held: tried again, as the page does, for as long as a wait lasts.
            fin = time.monotonic() + DELAI
            while True:
                r = a.post("/api/resultat", corps)
                if r.statut != 503 or time.monotonic() > fin:
                    break
                self.assertTrue(r.json().get("reessayer"), r.corps)
                statuts.append(503)
                time.sleep(0.25)
            statuts.append(r.statut)
        return planche, res, statuts

    def test_cent_appareils_et_un_verrou(self):
        verrou = threading.Thread(target=verrouiller, args=(self.fichier,))
        taches = [(p, "1-0" if p % 2 else "0-1", 2 if p % 2 == 0 else 1) for p in range(PLANCHES)]
        taches += [(p, "X-X", 1) for p in CONFLITS]
        with concurrent.futures.ThreadPoolExecutor(max_workers=len(taches)) as groupe:
            verrou.start()
            resultats = list(groupe.map(lambda t: self.entrer(*t), taches))
        verrou.join()

        gagnant = {}
        for planche, res, statuts in resultats:
            self.assertNotIn(500, statuts, (planche, statuts))
            self.assertTrue(set(statuts) <= {200, 409, 503}, statuts)
            if statuts[-1] == 200:
                self.assertNotIn(planche, gagnant, "two different results accepted on board %d" % planche)
                gagnant.setdefault(planche, res)
        for planche, res, statuts in resultats:
            if planche in gagnant and res != gagnant[planche]:
                self.assertEqual(statuts[-1], 409, (planche, statuts))
        self.assertEqual(len(gagnant), PLANCHES)
        for planche, res in gagnant.items():
            self.assertEqual(resultat_en_base(self.fichier, 2 + 2 * planche), CODES[res], planche)
        # Every entry exactly once in the journal, less the attempts marked as not written.
        par_planche = {}
        for ligne in journal_des_saisies(self.fichier):
            champs = ligne.split("\t")
            sens = {"resultat": 1, "non_enregistre": -1}.get(champs[2], 0)
            par_planche[int(champs[5])] = par_planche.get(int(champs[5]), 0) + sens
        self.assertEqual(par_planche, {2 + 2 * p: 1 for p in range(PLANCHES)})
