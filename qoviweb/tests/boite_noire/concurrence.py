"""Another program writing the tournament file while the companion serves it: sqlite3 holding a write
transaction, a second companion on the same event, a second headless companion on the same user folder."""

import os
import signal
import sqlite3
import subprocess
import tempfile
import threading
import time
import unittest
import shutil

from .outils import (DELAI, AvecServeur, Appareil, MOT_DE_PASSE, PROGRAMME, Serveur, attendre_fin, creer_evenement,
                     finir, journal_des_saisies, resultat_en_base)

TENUE = 0.3  # seconds the other writer holds its transaction


def ecrire_en_tenant(fichier, sql, pendant):
    """Runs `sql` in a write transaction held TENUE seconds, calling `pendant` once it holds the lock;
    returns what `pendant` returned."""
    base = sqlite3.connect(fichier, isolation_level=None, timeout=DELAI)
    try:
        base.execute("BEGIN IMMEDIATE")
        for instruction, valeurs in sql:
            base.execute(instruction, valeurs)
        sortie = {}
        fil = threading.Thread(target=lambda: sortie.setdefault("r", pendant()))
        fil.start()
        time.sleep(TENUE)
        base.execute("COMMIT")
        finir(fil, "la demande faite pendant l'écriture de l'autre")
        return sortie["r"]
    finally:
        base.close()


class AutreEcrivain(AvecServeur, unittest.TestCase):
    def arbitre(self):
        a = self.appareil("Arbitre")
        self.assertEqual(a.post("/api/connexion", {"mot_de_passe": MOT_DE_PASSE}).statut, 200)
        return a

    def test_la_demande_juge_sur_ce_que_l_autre_a_valide(self):
        un_zero = [("UPDATE JOUEUR SET Rd01Res = 3 WHERE Ref = ?", (2,)),
                   ("UPDATE JOUEUR SET Rd01Res = 1 WHERE Ref = ?", (3,))]
        pointe = [("UPDATE JOUEUR SET Pointe = 1 WHERE Ref = ?", (4,))]
        resultat = {"tag": "A", "ronde": 1, "table": 1, "blanc": 2, "noir": 3, "res": "0-1"}
        cas = [
            # (device, other writer's SQL, request, status, result of White in the file, journal line)
            ("joueur", un_zero, ("/api/resultat", resultat), 409, 3, None),
            ("arbitre", un_zero, ("/api/resultat", resultat), 200, 1, "1-0 -> 0-1"),
            ("arbitre", pointe, ("/api/pointage", {"tag": "A", "ref": 4, "pointe": True}), 200, None, None),
        ]
        for appareil, sql, (chemin, corps), statut, res_blanc, ligne in cas:
            with self.subTest(appareil=appareil, chemin=chemin):
                with sqlite3.connect(self.fichier) as base:
                    base.execute("UPDATE JOUEUR SET Rd01Res = 0, Pointe = 0")
                avant = len(journal_des_saisies(self.fichier))
                a = self.arbitre() if appareil == "arbitre" else self.appareil("Table 1")
                r = ecrire_en_tenant(self.fichier, sql, lambda: a.post(chemin, corps))
                self.assertEqual(r.statut, statut, r.corps)
                if statut == 409:
                    self.assertIn("Résultat déjà saisi (1-0)", r.json()["erreur"])
                if res_blanc is not None:
                    self.assertEqual(resultat_en_base(self.fichier, 2), res_blanc)
                nouvelles = journal_des_saisies(self.fichier)[avant:]
                if ligne is None:
                    self.assertEqual(nouvelles, [], "nothing changed: nothing journaled")
                else:
                    self.assertEqual(len(nouvelles), 1, nouvelles)
                    self.assertIn(ligne, nouvelles[0])


class DeuxCompagnons(unittest.TestCase):
    """Two companions from two user folders on one event; two players' phones post different results
    for the same boards at the same moment, one on each."""

    planches = 8

    def setUp(self):
        self.dossier = tempfile.mkdtemp(prefix="qoviweb_bn_")
        self.evenement, self.fichier = creer_evenement(os.path.join(self.dossier, "ev"), self.planches)
        self.serveurs = []
        for nom in ("un", "deux"):
            appdata = os.path.join(self.dossier, nom)
            os.makedirs(appdata)
            self.serveurs.append(Serveur(self.evenement, appdata))

    def tearDown(self):
        for s in self.serveurs:
            s.arreter()
        shutil.rmtree(self.dossier, ignore_errors=True)

    def test_un_seul_resultat_confirme_par_table(self):
        for k in range(self.planches):
            blanc, noir = 2 + 2 * k, 3 + 2 * k
            telephones = [Appareil(s.port, "Table %d" % (k + 1)) for s in self.serveurs]
            for t in telephones:
                t.get("/")
            reponses = [None, None]
            depart = threading.Barrier(2)

            def poster(i, res):
                depart.wait()
                reponses[i] = telephones[i].post(
                    "/api/resultat", {"tag": "A", "ronde": 1, "table": k + 1, "blanc": blanc, "noir": noir,
                                      "res": res})

            fils = [threading.Thread(target=poster, args=(i, res)) for i, res in enumerate(("1-0", "0-1"))]
            for f in fils:
                f.start()
            for f in fils:
                finir(f, "la saisie de la table %d" % (k + 1))
            acceptes = [i for i in range(2) if reponses[i].statut == 200]
            with self.subTest(table=k + 1):
                # A phone told "busy" may try again; what matters is that no confirmed result is replaced.
                self.assertLessEqual(len(acceptes), 1, [r.corps for r in reponses])
                if acceptes:
                    attendu = {"1-0": 3, "0-1": 1}[reponses[acceptes[0]].json()["res"]]
                    self.assertEqual(resultat_en_base(self.fichier, blanc), attendu)

    def test_meme_resultat_de_deux_telephones_journalise_une_fois(self):
        # Both phones of a board on one companion, then one on each: the journal names the result once.
        for k, serveurs in enumerate(([self.serveurs[0]] * 2, self.serveurs)):
            blanc, noir = 2 + 2 * k, 3 + 2 * k
            telephones = [Appareil(s.port, "Table %d" % (k + 1)) for s in serveurs]
            for t in telephones:
                t.get("/")
            avant = len(journal_des_saisies(self.fichier))
            depart = threading.Barrier(2)
            reponses = [None, None]

            def poster(i):
                depart.wait()
                reponses[i] = telephones[i].post(
                    "/api/resultat", {"tag": "A", "ronde": 1, "table": k + 1, "blanc": blanc, "noir": noir,
                                      "res": "1-0"})

            fils = [threading.Thread(target=poster, args=(i,)) for i in range(2)]
            for f in fils:
                f.start()
            for f in fils:
                finir(f, "la saisie de la table %d" % (k + 1))
            with self.subTest(compagnons=len(set(id(s) for s in serveurs))):
                self.assertTrue(any(r.statut == 200 for r in reponses), [r.corps for r in reponses])
                self.assertEqual(resultat_en_base(self.fichier, blanc), 3)
                nouvelles = journal_des_saisies(self.fichier)[avant:]
                self.assertEqual(len(nouvelles), 1, nouvelles)


class UneInstanceSansFenetre(unittest.TestCase):
    def setUp(self):
        self.dossier = tempfile.mkdtemp(prefix="qoviweb_bn_")
        self.appdata = os.path.join(self.dossier, "appdata")
        os.makedirs(self.appdata)
        self.evenement, self.fichier = creer_evenement(os.path.join(self.dossier, "ev"))
        self.serveurs = []

    def tearDown(self):
        for s in self.serveurs:
            s.arreter()
        shutil.rmtree(self.dossier, ignore_errors=True)

    def second(self):
        return subprocess.run(
            [PROGRAMME, "--sans-fenetre", "--evenement", self.evenement, "--port", "0"],
            env=dict(os.environ, APPDATA=self.appdata), capture_output=True, text=True, timeout=DELAI)

    def test_une_seule_par_dossier_utilisateur_et_verrou_perime_repris(self):
        premier = Serveur(self.evenement, self.appdata)
        self.serveurs.append(premier)
        refus = self.second()
        self.assertNotEqual(refus.returncode, 0, refus.stderr)
        self.assertIn("Qoviweb est déjà lancé pour cet utilisateur", refus.stderr)
        self.assertIn("processus %d" % premier.processus.pid, refus.stderr)
        self.assertIsNone(premier.processus.poll(), "the first one goes on serving")
        # Killed without a chance to release its lock: the next start takes it over.
        premier.processus.send_signal(signal.SIGKILL)
        attendre_fin(premier.processus, "la première instance tuée")
        self.serveurs.append(Serveur(self.evenement, self.appdata))
        self.assertIsNone(self.serveurs[-1].processus.poll())


if __name__ == "__main__":
    unittest.main()
