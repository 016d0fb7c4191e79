import concurrent.futures
import os
import random
import sqlite3
import time
import unittest

from .outils import DELAI, AvecServeur, Serveur, journal_des_saisies, resultat_en_base

PLANCHES = 100
CODES = {"1-0": 3, "0-1": 1}


def dernier_mot_du_journal(fichier):
    """For each board's White, the result its lines leave (a line marked as not written does not count)."""
    piles = {}
    for ligne in journal_des_saisies(fichier):
        champs = ligne.split("\t")
        if champs[2] not in ("resultat", "non_enregistre"):
            continue
        pile = piles.setdefault(int(champs[5]), [])
        if champs[2] == "resultat":
            pile.append(int(champs[8]))
        elif pile and pile[-1] == int(champs[8]):
            pile.pop()
    return {blanc: pile[-1] for blanc, pile in piles.items() if pile}


class Coupures(AvecServeur, unittest.TestCase):
    """The program killed at random moments while phones post results: after a restart and the phones'
    resends, the file and the entry journal agree board by board."""

    planches = PLANCHES

    def entrer(self, planche, res, insister=False):
        """True once the result is taken, else why the last try failed; `insister`: tried again, as the
        page resends, for as long as a wait lasts."""
        a = self.appareil("Table %d" % (planche + 1))
        corps = {"tag": "A", "ronde": 1, "table": planche + 1, "blanc": 2 + 2 * planche, "noir": 3 + 2 * planche,
                 "res": res}
        fin = time.monotonic() + DELAI
        while True:
            try:
                r = a.post("/api/resultat", corps)
                if r.statut == 200:
                    return True
                pourquoi = "%d %s" % (r.statut, r.corps[:200])
            except OSError as e:
                pourquoi = repr(e)  # the program was killed under this request
            if not insister or time.monotonic() > fin:
                return pourquoi
            time.sleep(0.1)

    def test_vingt_coupures_pendant_cent_saisies(self):
        hasard = random.Random(20)
        for coupure in range(20):
            with self.subTest(coupure=coupure):
                resultats = {p: hasard.choice(list(CODES)) for p in range(PLANCHES)}
                with concurrent.futures.ThreadPoolExecutor(max_workers=PLANCHES) as groupe:
                    envois = [groupe.submit(self.entrer, p, r) for p, r in resultats.items()]
                    time.sleep(hasard.uniform(0.0, 0.8))
                    self.serveur.processus.kill()
                    self.serveur.processus.wait()
                    concurrent.futures.wait(envois)
                self.serveur = Serveur(self.evenement, self.appdata)
                with concurrent.futures.ThreadPoolExecutor(max_workers=20) as groupe:
                    renvois = list(groupe.map(lambda t: self.entrer(*t, insister=True), resultats.items()))
                refus = {p + 1: r for p, r in enumerate(renvois) if r is not True}
                self.assertFalse(refus, "tables refusées : %s ; fin du journal : %s"
                                 % (refus, self.serveur.journal()[-1500:]))
                journal = dernier_mot_du_journal(self.fichier)
                for planche, res in resultats.items():
                    blanc = 2 + 2 * planche
                    self.assertEqual(resultat_en_base(self.fichier, blanc), CODES[res], "fichier, table %d" % (planche + 1))
                    self.assertEqual(journal.get(blanc), CODES[res], "journal, table %d" % (planche + 1))
                self.effacer()

    def effacer(self):
        """A clean file and journal for the next posts."""
        self.assertEqual(self.serveur.arreter(), 0, self.serveur.journal())
        with sqlite3.connect(self.fichier) as base:
            base.execute("UPDATE JOUEUR SET Rd01Res = 0")
        dossier, nom = os.path.split(self.fichier)
        os.remove(os.path.join(dossier, "out", os.path.splitext(nom)[0] + "_resultats.log"))
        self.serveur = Serveur(self.evenement, self.appdata)
