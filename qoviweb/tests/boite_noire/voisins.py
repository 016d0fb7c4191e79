"""Side files SQLite keeps beside a tournament file (its rollback journal, its write-ahead log) that another file
left, a colleague's copy having replaced that file since: the companion never plays them into the copy, says so
naming them, keeps them under a name of their own, and serves the copy as it came."""

import glob
import hashlib
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import unittest

from .outils import Appareil, Serveur, evenement_a_et_b, journal_des_saisies

AJOUTES = 40  # players the colleague added
ILLISIBLE = ("Tournoi A illisible sur le PC du serveur : demande non traitée, rien n'est enregistré ; prévenez "
             "l'arbitre. / Tournament A unreadable on the server's PC: request not served, nothing saved; tell "
             "the arbiter.")


def empreinte(fichier):
    with open(fichier, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def ecrivain_tue(fichier):
    """Another program killed inside a write whose pages already reached the file: its journal is hot."""
    subprocess.run(
        [sys.executable, "-c",
         "import os, signal, sqlite3, sys\n"
         "b = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
         "b.execute('PRAGMA cache_size = 1')\n"
         "b.execute('BEGIN')\n"
         "b.execute(\"UPDATE JOUEUR SET Nom = Nom || 'xxxxxxxxxxxxxxxx'\")\n"
         "os.kill(os.getpid(), signal.SIGKILL)\n", fichier])


def wal_d_un_ecrivain_tue(fichier):
    """Another program put the file in WAL mode and was killed after a commit: the log holds it."""
    subprocess.run(
        [sys.executable, "-c",
         "import os, signal, sqlite3, sys\n"
         "b = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
         "b.execute('PRAGMA journal_mode = WAL')\n"
         "b.execute(\"UPDATE JOUEUR SET Elo = Elo + 1\")\n"
         "os.kill(os.getpid(), signal.SIGKILL)\n", fichier])


def copier(collegue, fichier):
    shutil.copyfile(collegue, fichier)


def renommer(collegue, fichier):
    temporaire = fichier + ".tmp"
    shutil.copyfile(collegue, temporaire)
    os.replace(temporaire, fichier)


class AvecEvenement(unittest.TestCase):
    def setUp(self):
        self.dossier = tempfile.mkdtemp(prefix="qoviweb_bn_")
        self.appdata = os.path.join(self.dossier, "appdata")
        os.makedirs(self.appdata)
        self.serveur = None

    def tearDown(self):
        if self.serveur:
            self.serveur.arreter()
        shutil.rmtree(self.dossier, ignore_errors=True)

    def evenement(self):
        """An event of A (round 1 entered: 2 beat 3; 600 more players, so that its file spans many pages) and
        B, and the colleague's copy of A, two writes later: board 2 entered (4 beat 5), then 40 players more."""
        if self.serveur:
            self.serveur.arreter()
            self.serveur = None
        dossier = os.path.join(self.dossier, "ev")
        shutil.rmtree(dossier, ignore_errors=True)
        evenement, fichier = evenement_a_et_b(dossier, 600)
        collegue = os.path.join(self.dossier, "collegue.dade")
        shutil.copyfile(fichier, collegue)
        with sqlite3.connect(collegue) as base:
            base.execute("UPDATE JOUEUR SET Rd01Res = CASE Ref WHEN 4 THEN 3 WHEN 5 THEN 1 ELSE Rd01Res END")
        with sqlite3.connect(collegue) as base:
            base.executemany("INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo) VALUES (?, ?, 'Prénom', 1400)",
                             [(ref, "COLLEGUE%03d" % ref) for ref in range(700, 700 + AJOUTES)])
        base.close()
        return evenement, fichier, collegue

    def servir(self, evenement):
        self.serveur = Serveur(evenement, self.appdata)
        self.serveur.journal("Événement chargé")
        return Appareil(self.serveur.port, "Table 1")



class VoisinsEtrangers(AvecEvenement):
    def constater(self, fichier, telephone, voisin, cause, copie):
        """The log names the side file and where it was kept; the phones read the colleague's players and
        results; once the companion stopped, the file is the colleague's byte for byte, nothing beside it."""
        joueurs = telephone.get("/api/joueurs")
        texte = "Journal mis de côté : %s a laissé %s à côté d'un fichier remplacé depuis : il n'y est pas " \
                "rejoué et il est gardé à part sous le nom " % (cause, os.path.basename(voisin))
        journal = self.serveur.journal(texte)
        self.assertIn("A : " + texte, journal)
        mis_a_part = glob.glob(voisin + ".ecarte-*")
        self.assertEqual(len(mis_a_part), 1, journal)
        self.assertIn(os.path.basename(mis_a_part[0]) + " ; le fichier est resté tel qu'il a été copié et peut "
                      "être ouvert.", journal)
        self.assertEqual(joueurs.statut, 200, joueurs.corps)
        noms = [j["nom"] for j in joueurs.json()["data"] if j["trn"] == "A"]
        self.assertEqual(sum("COLLEGUE" in n for n in noms), AJOUTES, joueurs.corps[:300])
        self.assertFalse(any("xxxx" in n for n in noms))
        ronde = telephone.get("/api/ronde/A?ronde=1")
        self.assertEqual(ronde.statut, 200, ronde.corps)
        self.assertEqual(telephone.get("/api/ronde/B").statut, 200)
        self.assertEqual(self.serveur.arreter(), 0)
        self.serveur = None
        self.assertEqual(empreinte(fichier), copie)
        for suffixe in ("-journal", "-wal", "-shm"):
            self.assertFalse(os.path.exists(fichier + suffixe), suffixe)

    def test_a_l_ouverture(self):
        """Left before the companion starts: by a killed writer (its journal), by a writer killed after its
        commit in WAL mode (its log); the colleague's copy then copied or renamed over."""
        for quoi, laisser, suffixe, cause in (
                ("écrivain tué", ecrivain_tue, "-journal", "une écriture interrompue"),
                ("WAL d'un écrivain tué", wal_d_un_ecrivain_tue, "-wal", "le mode WAL d'un autre programme")):
            for mode in (copier, renommer):
                with self.subTest(quoi, copie=mode.__name__):
                    evenement, fichier, collegue = self.evenement()
                    laisser(fichier)
                    self.assertGreater(os.path.getsize(fichier + suffixe), 0)
                    mode(collegue, fichier)
                    copie = empreinte(fichier)
                    self.constater(fichier, self.servir(evenement), fichier + suffixe, cause, copie)

    def test_pendant_le_service(self):
        """The file put in WAL mode by the sqlite3 tool while served (the companion keeps the log open), a
        phone's result in the log, then the colleague's copy copied or renamed over: the next request is served
        from the copy."""
        for mode in (copier, renommer):
            with self.subTest(copie=mode.__name__):
                evenement, fichier, collegue = self.evenement()
                telephone = self.servir(evenement)
                self.assertEqual(telephone.get("/api/ronde/A").statut, 200)
                subprocess.run(["sqlite3", fichier, "PRAGMA journal_mode=WAL;"], check=True,
                               stdout=subprocess.DEVNULL)
                self.assertEqual(telephone.get("/api/ronde/A").statut, 200)
                r = telephone.post("/api/resultat", {"tag": "A", "ronde": 1, "table": 4, "blanc": 8, "noir": 9,
                                                     "res": "0-1"})
                self.assertEqual(r.statut, 200, r.corps)
                self.assertGreater(os.path.getsize(fichier + "-wal"), 0)
                mode(collegue, fichier)
                copie = empreinte(fichier)
                self.constater(fichier, telephone, fichier + "-wal", "le mode WAL d'un autre programme", copie)


class PageAbimeeSansDate(AvecEvenement):
    """A page another program zeroed without moving the file's time (a store through a shared mapping, or `dd`
    then `touch -d` back): the file's signature is the one last read."""

    def test_ecriture_refusee_sur_la_page_qu_elle_touche(self):
        evenement, fichier, _ = self.evenement()
        telephone = self.servir(evenement)
        self.assertEqual(telephone.get("/api/ronde/A").statut, 200)
        with open(fichier, "rb") as f:
            page = f.read().index(b"JOUEUR004") // 4096  # the page of the row the phones write
        temps = os.stat(fichier)
        with open(fichier, "r+b") as f:
            f.seek(page * 4096)
            f.write(bytes(4096))
        os.utime(fichier, ns=(temps.st_atime_ns, temps.st_mtime_ns))
        abime = empreinte(fichier)
        for r in (telephone.post("/api/pointage", {"tag": "A", "ref": 4, "pointe": True}),
                  telephone.post("/api/resultat", {"tag": "A", "ronde": 1, "table": 2, "blanc": 4, "noir": 5,
                                                   "res": "1-0"})):
            self.assertEqual((r.statut, r.json().get("erreur")), (503, ILLISIBLE), r.corps)
        self.assertEqual(telephone.get("/api/ronde/B").statut, 200)
        self.assertEqual(empreinte(fichier), abime)
        self.assertFalse([l for l in journal_des_saisies(fichier) if "\tresultat\t" in l])


if __name__ == "__main__":
    unittest.main()
