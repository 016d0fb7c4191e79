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


def ecrivain_tue_taille_fixe(fichier, cache=1):
    """Another program killed inside a write of values of fixed size: no first page in its journal (and, with
    SQLite's default cache, no page of it in the file yet)."""
    subprocess.run(
        [sys.executable, "-c",
         "import os, signal, sqlite3, sys\n"
         "b = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
         "b.execute('PRAGMA cache_size = %d')\n"
         "b.execute('BEGIN')\n"
         "b.execute('UPDATE JOUEUR SET Elo = Elo + 1')\n"
         "os.kill(os.getpid(), signal.SIGKILL)\n" % cache, fichier])


def wal_d_un_ecrivain_tue(fichier):
    """Another program put the file in WAL mode and was killed after a commit: the log holds it."""
    subprocess.run(
        [sys.executable, "-c",
         "import os, signal, sqlite3, sys\n"
         "b = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
         "b.execute('PRAGMA journal_mode = WAL')\n"
         "b.execute(\"UPDATE JOUEUR SET Elo = Elo + 1\")\n"
         "os.kill(os.getpid(), signal.SIGKILL)\n", fichier])


# What the set-aside notice says of every side file: where it was left, that it is not proved the file's.
NON_PROUVE = "à côté de ce fichier sans qu'il soit prouvé le sien (il peut venir d'un autre programme ou d'un " \
             "autre fichier de ce nom)"
# The colleague's copy is two writes further than the killed writer's file: a journal that no file inside its
# write can meet, said to be of another state and given no way back; a log's way back stays.
CONTENU = {"une écriture interrompue": "ce journal appartient à un autre état du fichier : il ne doit pas y "
                                       "être rejoué (ne le renommez pas en A.dade-journal).",
           "le mode WAL d'un autre programme": "les écritures qu'il contient ne sont pas dans le fichier."}
# What the phones' banner says instead of the arbiter's text.
BANDEAU = "Tournoi A : un fichier laissé à côté du sien a été mis de côté sur le PC du serveur, prévenez " \
          "l'arbitre."


class TenantWal:
    """Another program holding the file in WAL mode, alive until it is told to close or killed; `sql` is
    committed in its log first."""

    def __init__(self, fichier, sql=None):
        self.processus = subprocess.Popen(
            [sys.executable, "-c",
             "import sqlite3, sys\n"
             "b = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
             "b.execute('PRAGMA journal_mode = WAL')\n"
             "b.execute('PRAGMA wal_autocheckpoint = 0')\n"
             "if sys.argv[2]: b.execute(sys.argv[2])\n"
             "print('pret', flush=True)\n"
             "sys.stdin.read()\n"
             "b.close()\n", fichier, sql or ""],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        assert self.processus.stdout.readline().strip() == "pret"

    def fermer(self):
        self.processus.stdin.close()
        code = self.processus.wait()
        self.processus.stdout.close()
        return code

    def tuer(self):
        self.processus.kill()
        self.processus.wait()
        self.processus.stdin.close()
        self.processus.stdout.close()


def mettre_en_wal(fichier):
    """The sqlite3 tool switches the file to WAL mode; its header says so from then on."""
    subprocess.run(["sqlite3", fichier, "PRAGMA journal_mode=WAL;"], check=True, stdout=subprocess.DEVNULL)


def resultats_et_elos(fichier):
    with sqlite3.connect(fichier) as base:
        lignes = base.execute("SELECT Ref, Rd01Res, Elo FROM JOUEUR ORDER BY Ref").fetchall()
    base.close()
    return lignes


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
        texte = "Journal mis de côté : %s a laissé %s %s : il n'y est pas rejoué et il est gardé à part sous " \
                "le nom " % (cause, os.path.basename(voisin), NON_PROUVE)
        journal = self.serveur.journal(texte)
        self.assertIn("A : " + texte, journal)
        mis_a_part = glob.glob(voisin + ".ecarte-*")
        self.assertEqual(len(mis_a_part), 1, journal)
        self.assertIn(os.path.basename(mis_a_part[0]) + " ; " + CONTENU[cause], journal)
        # The one way back, should it have been this file's own, where playing it may be right.
        retour = "renommez %s en %s, puis ouvrez le fichier une fois avec sqlite3" \
                 % (os.path.basename(mis_a_part[0]), os.path.basename(voisin))
        if voisin.endswith("-wal"):
            self.assertIn(retour, journal)
        else:
            self.assertNotIn("sqlite3", journal)
        # The phones' banner says it in a line of theirs.
        annonce = telephone.get("/api/config").json()["annonce"]
        self.assertIn(BANDEAU, annonce)
        for mot in ("sqlite3", "Journal mis de côté", os.path.dirname(fichier)):
            self.assertNotIn(mot, annonce)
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


def ecrire(fichier, sql):
    with sqlite3.connect(fichier) as base:
        base.execute(sql)
    base.close()


BOARD2 = "UPDATE JOUEUR SET Rd01Res = CASE Ref WHEN 4 THEN 3 WHEN 5 THEN 1 ELSE Rd01Res END"
BOARD2_NUL = "UPDATE JOUEUR SET Rd01Res = CASE Ref WHEN 4 THEN 2 WHEN 5 THEN 2 ELSE Rd01Res END"


class JournauxNonProuves(AvecEvenement):
    """A hot journal is played into a file only when proved that file's own: beside a copy of the same lineage
    (the same size, the same first page, one write further) it is set aside and named, the copy served byte for
    byte; a file whose cut write lost its journal is refused by the page check; a pipe as journal refuses that
    tournament alone. Each shape beside its control."""

    def ouvert_tel_quel(self, fichier, telephone, copie, joueurs):
        r = telephone.get("/api/joueurs")
        self.assertEqual(r.statut, 200, r.corps)
        noms = [j["nom"] for j in r.json()["data"] if j["trn"] == "A"]
        self.assertEqual(len(noms), joueurs, r.corps[:300])
        self.assertEqual(telephone.get("/api/ronde/B").statut, 200)
        self.assertEqual(self.serveur.arreter(), 0)
        self.serveur = None
        self.assertEqual(empreinte(fichier), copie)

    def test_formes(self):
        base_joueurs = 8 + 600
        # (shape, the kill on A, the copy put over A from A as it was before the kill, set aside, players)
        formes = (
            ("taille fixe, son propre fichier, rien d'écrit", lambda f: ecrivain_tue_taille_fixe(f, 2000),
             None, False, base_joueurs),
            ("taille fixe, copie de même taille une écriture plus loin", ecrivain_tue_taille_fixe,
             [BOARD2], True, base_joueurs),
            ("taille fixe, copie plus grande", ecrivain_tue_taille_fixe, "collegue", True,
             base_joueurs + AJOUTES),
            ("copie écrite autant de fois", lambda f: (ecrire(f, BOARD2_NUL), ecrivain_tue_taille_fixe(f)),
             [BOARD2], True, base_joueurs),
            ("lignes allongées, copie plus grande", ecrivain_tue, "collegue", True, base_joueurs + AJOUTES),
        )
        for forme, tuer, copie_de, ecarte, joueurs in formes:
            for mode in (copier, renommer):
                with self.subTest(forme, copie=mode.__name__):
                    evenement, fichier, collegue = self.evenement()
                    avant = os.path.join(self.dossier, "avant.dade")
                    shutil.copyfile(fichier, avant)
                    tuer(fichier)
                    self.assertGreater(os.path.getsize(fichier + "-journal"), 0)
                    if copie_de == "collegue":
                        source = collegue
                    elif copie_de:
                        source = avant
                        for sql in copie_de:
                            ecrire(source, sql)
                    else:
                        source = None
                    if source:
                        mode(source, fichier)
                    copie = empreinte(fichier) if source else empreinte(avant)
                    telephone = self.servir(evenement)
                    if ecarte:
                        self.constater_ecarte(fichier, telephone, copie, joueurs)
                    else:
                        self.ouvert_tel_quel(fichier, telephone, copie, joueurs)

    def constater_ecarte(self, fichier, telephone, copie, joueurs):
        texte = "A : Journal mis de côté : une écriture interrompue a laissé A.dade-journal " + NON_PROUVE
        journal = self.serveur.journal(texte)
        self.assertIn(texte, journal)
        self.assertEqual(len(glob.glob(fichier + "-journal.ecarte-*")), 1, journal)
        self.ouvert_tel_quel(fichier, telephone, copie, joueurs)

    def test_copie_en_wal_a_cote_du_log_d_un_autre_programme(self):
        """A put in WAL mode by another program, the colleague's copy taken then (its header says WAL) and
        board 2 entered in it; another program's commit in A's log, that program killed; the copy copied or
        renamed over, a same-size copy and a bigger one: the log is set aside and named, the copy served as it
        came."""
        for grande in (False, True):
            for mode in (copier, renommer):
                with self.subTest(grande=grande, copie=mode.__name__):
                    evenement, fichier, _ = self.evenement()
                    mettre_en_wal(fichier)
                    copie_wal = os.path.join(self.dossier, "copie_wal.dade")
                    shutil.copyfile(fichier, copie_wal)
                    ecrire(copie_wal, BOARD2)
                    if grande:
                        ecrire(copie_wal, "INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo) SELECT Ref + 1000, "
                                          "'COLLEGUE' || Ref, 'P', 1400 FROM JOUEUR")
                    attendu = resultats_et_elos(copie_wal)
                    wal_d_un_ecrivain_tue(fichier)
                    self.assertGreater(os.path.getsize(fichier + "-wal"), 0)
                    mode(copie_wal, fichier)
                    telephone = self.servir(evenement)
                    texte = "A : Journal mis de côté : le mode WAL d'un autre programme a laissé A.dade-wal " \
                            + NON_PROUVE
                    journal = self.serveur.journal(texte)
                    self.assertIn(texte, journal)
                    self.assertEqual(len(glob.glob(fichier + "-wal.ecarte-*")), 1, journal)
                    self.assertEqual(telephone.get("/api/ronde/A?ronde=1").statut, 200)
                    self.assertEqual(self.serveur.arreter(), 0)
                    self.serveur = None
                    self.assertEqual(resultats_et_elos(fichier), attendu)

    def test_logs_gardes(self):
        """The controls: a phone's result committed while another program held A in WAL mode, then the
        companion and that program killed, is there at the next start; a log another running program keeps
        is left alone, whatever it holds."""
        evenement, fichier, _ = self.evenement()
        telephone = self.servir(evenement)
        self.assertEqual(telephone.get("/api/ronde/A").statut, 200)
        tenant = TenantWal(fichier)
        try:
            r = telephone.post("/api/resultat", {"tag": "A", "ronde": 1, "table": 4, "blanc": 8, "noir": 9,
                                                 "res": "0-1"})
            self.assertEqual(r.statut, 200, r.corps)
            attendu = resultats_et_elos(fichier)
            self.serveur.processus.kill()
            self.serveur.processus.wait()
            self.serveur = None
        finally:
            tenant.tuer()
        self.assertGreater(os.path.getsize(fichier + "-wal"), 0)
        self.servir(evenement).get("/api/joueurs")
        self.assertEqual(self.serveur.arreter(), 0)
        self.assertNotIn("Journal mis de côté", "\n".join(self.serveur.lignes))
        self.serveur = None
        self.assertEqual(resultats_et_elos(fichier), attendu)
        self.assertEqual(glob.glob(fichier + "*.ecarte-*"), [])

        tenant = TenantWal(fichier, "UPDATE JOUEUR SET Elo = Elo + 1")
        try:
            attendu = resultats_et_elos(fichier)
            telephone = self.servir(evenement)
            self.assertEqual(telephone.get("/api/joueurs").statut, 200)
            self.assertEqual(self.serveur.arreter(), 0)
            self.assertNotIn("Journal mis de côté", "\n".join(self.serveur.lignes))
            self.serveur = None
            self.assertGreater(os.path.getsize(fichier + "-wal"), 0)
        finally:
            self.assertEqual(tenant.fermer(), 0)
        self.assertEqual(resultats_et_elos(fichier), attendu)
        self.assertEqual(glob.glob(fichier + "*.ecarte-*"), [])

    def test_journaux_de_deux_tournois_echanges(self):
        """A and B each left a killed writer's journal; the journals swapped by name: neither is played."""
        evenement, fichier, _ = self.evenement()
        fichier_b = os.path.join(os.path.dirname(fichier), "B.dade")
        avant_a, avant_b = empreinte(fichier), empreinte(fichier_b)
        with sqlite3.connect(fichier_b) as base:  # pages enough for its journal to be hot too
            base.executemany("INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo) VALUES (?, ?, 'Prénom', 1500)",
                             [(ref, "INSCRIT%03d" % ref) for ref in range(100, 700)])
        base.close()
        avant_b = empreinte(fichier_b)
        ecrivain_tue_taille_fixe(fichier)
        ecrivain_tue_taille_fixe(fichier_b)
        os.rename(fichier + "-journal", os.path.join(self.dossier, "ja"))
        os.rename(fichier_b + "-journal", fichier + "-journal")
        os.rename(os.path.join(self.dossier, "ja"), fichier_b + "-journal")
        a_coupe, b_coupe = empreinte(fichier), empreinte(fichier_b)
        self.assertNotEqual((a_coupe, b_coupe), (avant_a, avant_b))
        telephone = self.servir(evenement)
        for tag in ("A", "B"):
            texte = "%s : Journal mis de côté : une écriture interrompue a laissé %s.dade-journal" % (tag, tag)
            self.assertIn(texte, self.serveur.journal(texte))
        telephone.get("/api/joueurs")
        self.assertEqual(self.serveur.arreter(), 0)
        self.serveur = None
        self.assertEqual((empreinte(fichier), empreinte(fichier_b)), (a_coupe, b_coupe))

    def test_fichier_copie_sans_son_journal(self):
        """A killed writer's file copied alone (as a file manager copies the tournament file): refused by the
        page check, B served, the file left as it is; the file copied before the kill (the control) is served."""
        for coupe_court in (True, False):
            with self.subTest(coupe_court=coupe_court):
                evenement, fichier, _ = self.evenement()
                ailleurs = os.path.join(self.dossier, "ailleurs")
                shutil.rmtree(ailleurs, ignore_errors=True)
                os.makedirs(ailleurs)
                shutil.copyfile(fichier, os.path.join(ailleurs, "A.dade"))
                if coupe_court:
                    ecrivain_tue(os.path.join(ailleurs, "A.dade"))
                shutil.copyfile(os.path.join(ailleurs, "A.dade"), fichier)
                copie = empreinte(fichier)
                telephone = self.servir(evenement)
                r = telephone.get("/api/ronde/A")
                if coupe_court:
                    texte = "La vérification de SQLite (quick_check) a trouvé"
                    self.assertEqual(r.statut, 503, r.corps)
                    self.assertIn("Tournoi A illisible", r.json().get("erreur"), r.corps)
                    self.assertIn(texte, self.serveur.journal(texte))
                else:
                    self.assertEqual(r.statut, 200, r.corps)
                self.assertEqual(telephone.get("/api/ronde/B").statut, 200)
                self.assertEqual(self.serveur.arreter(), 0)
                self.serveur = None
                self.assertEqual(empreinte(fichier), copie)

    def test_tube_nomme_comme_journal(self):
        """A pipe as A's journal: A refused naming it, B served at once; served again once the pipe is gone."""
        evenement, fichier, _ = self.evenement()
        telephone = self.servir(evenement)
        self.assertEqual(telephone.get("/api/ronde/A").statut, 200)
        os.mkfifo(fichier + "-journal")
        r = telephone.post("/api/pointage", {"tag": "A", "ref": 4, "pointe": True})
        self.assertEqual(r.statut, 503, r.corps)
        texte = "A.dade-journal n'est pas un fichier mais un tube nommé"
        self.assertIn(texte, self.serveur.journal(texte))
        self.assertEqual(telephone.get("/api/ronde/B").statut, 200)
        os.remove(fichier + "-journal")
        self.assertEqual(telephone.get("/api/ronde/A").statut, 200)
        self.assertEqual(self.serveur.arreter(), 0)
        self.serveur = None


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
