"""Tournament files received from elsewhere, served by the real program: a file our programs could not have
written is not opened, so that no phone reads it or writes into it; one damaged by another program while served
is refused to every phone, saying so, and nothing is written into it."""

import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

from .outils import (DELAI, MOT_DE_PASSE, Appareil, Serveur, attendre_fin, creer_evenement, evenement_a_et_b,
                     journal_des_saisies, jusqu_a)

ILLISIBLE = ("Tournoi A illisible sur le PC du serveur : demande non traitée, rien n'est enregistré ; prévenez "
             "l'arbitre. / Tournament A unreadable on the server's PC: request not served, nothing saved; tell "
             "the arbiter.")

# Erases round 1's results at any write to JOUEUR, a phone's check-in included.
EFFACE = ("CREATE TRIGGER efface AFTER UPDATE ON JOUEUR BEGIN "
          "UPDATE JOUEUR SET Rd01Res = 0 WHERE Ref IN (2, 3) AND Rd01Res <> 0; END")
def octets(fichier):
    with open(fichier, "rb") as f:
        return f.read()


# JOUEUR rebuilt with a constraint our schema never has, its rows kept.
def avec_contrainte(base, contrainte):
    sql = base.execute("SELECT sql FROM sqlite_master WHERE name = 'JOUEUR'").fetchone()[0]
    sql = "CREATE TABLE J2 " + sql[sql.index("("):sql.rindex(")")] + ", " + contrainte + ")"
    for instruction in (sql, "INSERT INTO J2 SELECT * FROM JOUEUR", "DROP TABLE JOUEUR",
                        "ALTER TABLE J2 RENAME TO JOUEUR"):
        base.execute(instruction)


# The same JOUEUR rebuilt without its key, then one Ref on two rows.
EN_DOUBLE = ["CREATE TABLE J2 AS SELECT * FROM JOUEUR", "DROP TABLE JOUEUR", "ALTER TABLE J2 RENAME TO JOUEUR",
             "INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo, Fide) VALUES (16, 'Premier', 'Double', 1500, 'F'), "
             "(16, 'Second', 'Double', 1600, 'F')"]


class FichiersRecus(unittest.TestCase):
    def setUp(self):
        self.dossier = tempfile.mkdtemp(prefix="qoviweb_bn_")
        self.appdata = os.path.join(self.dossier, "appdata")
        os.makedirs(self.appdata)
        self.serveur = None
        self.ouverts = []  # other programs' connections

    def tearDown(self):
        for base in self.ouverts:
            base.close()
        if self.serveur:
            self.serveur.arreter()
        shutil.rmtree(self.dossier, ignore_errors=True)

    def servir(self, sql):
        """The companion serving an event whose tournament (round 1 entered: 2 beat 3) `sql` changed."""
        evenement, fichier = creer_evenement(os.path.join(self.dossier, "ev"), 4, MOT_DE_PASSE)
        with sqlite3.connect(fichier) as base:
            base.execute("UPDATE JOUEUR SET Rd01Res = CASE Ref WHEN 2 THEN 3 WHEN 3 THEN 1 ELSE Rd01Res END")
            for instruction in sql:
                base.execute(instruction)
        self.serveur = Serveur(evenement, self.appdata)
        return fichier, Appareil(self.serveur.port, "Table 1")

    def servir_deux(self, joueurs=0):
        """The companion serving an event of two tournaments, A (round 1 entered: 2 beat 3; `joueurs` more
        players, so that its file spans many pages) and B."""
        evenement, fichier = evenement_a_et_b(os.path.join(self.dossier, "ev"), joueurs)
        self.serveur = Serveur(evenement, self.appdata)
        self.serveur.journal("Événement chargé")
        return fichier, Appareil(self.serveur.port, "Table 1")

    def lignes(self, fichier):
        with sqlite3.connect(fichier) as base:
            return base.execute("SELECT Ref, Nom, Pointe, Rd01Res FROM JOUEUR ORDER BY rowid").fetchall()

    def test_refuses_a_l_ouverture_sans_rien_ecrire(self):
        cas = [
            ([EFFACE], 4, "Fichier de tournoi refusé : déclencheur « efface », que nos programmes ne créent pas"),
            (EN_DOUBLE, 16, "Fichier de tournoi endommagé : Ref 16 en double dans la table JOUEUR "
                            "(Premier Double et Second Double)"),
        ]
        for sql, ref, refus in cas:
            with self.subTest(refus=refus):
                if self.serveur:
                    self.serveur.arreter()
                shutil.rmtree(os.path.join(self.dossier, "ev"), ignore_errors=True)
                fichier, telephone = self.servir(sql)
                self.assertIn(refus, self.serveur.journal(refus))
                avant = self.lignes(fichier)
                joueurs = telephone.get("/api/joueurs")
                self.assertEqual((joueurs.statut, joueurs.json()["data"]), (200, []), joueurs.corps)
                # Unreadable, as a file damaged once served: never an unknown tournament.
                for r in (telephone.get("/api/ronde/A"),
                          telephone.post("/api/pointage", {"tag": "A", "ref": ref, "pointe": True})):
                    self.assertEqual((r.statut, r.json().get("erreur")), (503, ILLISIBLE), r.corps)
                config = telephone.get("/api/config").json()
                self.assertIn("Tournoi A illisible",
                              next(t for t in config["tournois"] if t["tag"] == "A").get("illisible", ""), config)
                self.assertEqual(self.lignes(fichier), avant)
                self.assertIn((2, "JOUEUR002", None, 3), avant)

    def test_abime_pendant_le_service_refuse_a_chaque_telephone(self):
        def recu(fichier):
            """A received file holding the trigger, saved over the one served (the same file, its bytes
            replaced)."""
            copie = os.path.join(self.dossier, "recu.dade")
            shutil.copyfile(fichier, copie)
            with sqlite3.connect(copie) as base:
                base.execute(EFFACE)
            shutil.copyfile(copie, fichier)

        def sql(*instructions):
            def abimer(fichier):
                with sqlite3.connect(fichier) as base:
                    for i in instructions:
                        i(base) if callable(i) else base.execute(i)
            return abimer

        def coupe(fichier):
            os.truncate(fichier, os.path.getsize(fichier) - 600)

        cas = [
            ("déclencheur", sql(EFFACE), "déclencheur « efface »"),
            ("fichier reçu enregistré par-dessus", recu, "déclencheur « efface »"),
            ("fin coupée", coupe, "Fichier de tournoi endommagé ou tronqué"),
            ("résultat 7", sql("UPDATE JOUEUR SET Rd01Res = 7 WHERE Ref = 4"), "résultat inconnu de la ronde 1 : 7"),
            ("résultat sur une couleur sans partie",
             sql("UPDATE JOUEUR SET Rd03Cl = 'B', Rd03Adv = 0, Rd03Res = 3 WHERE Ref = 4"),
             "ronde 3 : résultat « 1-0 » de JOUEUR004 Prénom, qui n'est ni apparié ni exempt"),
            ("Ref 0", sql("INSERT INTO JOUEUR (Ref, Nom, Prenom) VALUES (0, 'Zero', 'Ref')"), "Ref invalide 0"),
            ("NbrRondes 25", sql("UPDATE INFO SET [Value] = '25' WHERE Variable = 'NbrRondes'"),
             "nombre de rondes illisible « 25 »"),
            ("CHECK", sql(lambda b: avec_contrainte(b, "CHECK (NOT (Ref = 4 AND Pointe))")),
             "contrainte CHECK de la table « JOUEUR »"),
            ("UNIQUE", sql("CREATE UNIQUE INDEX u ON JOUEUR(Pointe)"), "index unique « u »"),
        ]
        for quoi, abimer, cause in cas:
            with self.subTest(quoi):
                if self.serveur:
                    self.serveur.arreter()
                shutil.rmtree(os.path.join(self.dossier, "ev"), ignore_errors=True)
                fichier, telephone = self.servir([])
                lue = telephone.get("/api/ronde/A")
                self.assertEqual(lue.statut, 200, lue.corps)
                abimer(fichier)
                avant = octets(fichier)
                for r in (telephone.post("/api/pointage", {"tag": "A", "ref": 4, "pointe": True}),
                          telephone.post("/api/resultat", {"tag": "A", "ronde": 1, "table": 2, "blanc": 4,
                                                           "noir": 5, "res": "1-0"}),
                          telephone.get("/api/ronde/A?ronde=1"),
                          telephone.post("/api/pointage", {"tag": "A", "ref": 4, "pointe": True})):
                    self.assertEqual((r.statut, r.json().get("erreur"), r.json().get("reessayer")),
                                     (503, ILLISIBLE, False), r.corps)
                self.assertEqual(octets(fichier), avant)
                self.assertIn(cause, self.serveur.journal("refusée : " + ILLISIBLE.split(" : ")[0]))

    def test_abime_par_un_autre_programme_apres_une_lecture(self):
        """Damage another program makes after a phone's read, in WAL mode and in the rollback journal's: every
        request on the tournament is refused with the bilingual refusal, the program serves the event's other
        tournament meanwhile, nothing is written into the file, and the tournament is served again once a
        sound file is back."""
        def autre(*instructions):
            """Another program's connection, run then ended (as the sqlite3 command-line tool)."""
            def faire(fichier):
                base = sqlite3.connect(fichier, isolation_level=None)
                for i in instructions:
                    base.execute(i)
                base.close()
            return faire

        def wal_puis(*instructions):
            """The file put in WAL mode by another program, a phone's read, then its change."""
            def faire(fichier, telephone):
                autre("PRAGMA journal_mode=WAL")(fichier)
                self.assertEqual(telephone.get("/api/ronde/A").statut, 200)
                autre(*instructions)(fichier)
            return faire

        def wal_ouvert(*instructions):
            """The same by a program that keeps the file open in WAL mode."""
            def faire(fichier, telephone):
                base = sqlite3.connect(fichier, isolation_level=None, check_same_thread=False)
                base.execute("PRAGMA journal_mode=WAL")
                # Its own write in WAL mode: it holds the file in that mode as long as it keeps it open.
                base.execute("UPDATE INFO SET [Value] = 'Ailleurs' WHERE Variable = 'Lieu'")
                self.ouverts.append(base)
                self.assertEqual(telephone.get("/api/ronde/A").statut, 200)
                for i in instructions:
                    base.execute(i)
            return faire

        def octets_ecrits(ou, quoi):
            """Bytes written over part of the file, as a disk or a copy gone wrong leaves it."""
            def faire(fichier, telephone):
                with open(fichier, "r+b") as f:
                    f.seek(ou(fichier))
                    f.write(quoi)
            return faire

        def page(n):
            return lambda fichier: (n - 1) * 4096

        def coupe_page(fichier, telephone):
            os.truncate(fichier, os.path.getsize(fichier) - 4096)

        def texte(fichier, telephone):
            with open(fichier, "r+b") as f:
                f.truncate(0)
                f.write(b"Notes de l'arbitre\n" * 80)

        def deplace(fichier, telephone):
            os.rename(fichier, fichier + ".ailleurs")

        # A WAL file is mended by the other program (a file copied over the one SQLite keeps a log of takes
        # that log's pages); a damaged one by a sound copy saved over it, a moved one by moving it back.
        cas = [
            ("WAL, déclencheur", wal_puis(EFFACE), "déclencheur « efface »", "DROP TRIGGER efface"),
            ("WAL, index unique", wal_puis("CREATE UNIQUE INDEX u ON JOUEUR(Pointe)"), "index unique « u »",
             "DROP INDEX u"),
            ("WAL, résultat 7", wal_puis("UPDATE JOUEUR SET Rd01Res = 7 WHERE Ref = 4"),
             "résultat inconnu de la ronde 1 : 7", "UPDATE JOUEUR SET Rd01Res = 0 WHERE Ref = 4"),
            ("WAL gardé ouvert, déclencheur", wal_ouvert(EFFACE), "déclencheur « efface »", "DROP TRIGGER efface"),
            ("une page du milieu mise à zéro", octets_ecrits(page(10), bytes(4096)), "Fichier de tournoi endommagé",
             None),
            ("page 1 mise à zéro", octets_ecrits(page(1), bytes(4096)), "Fichier de tournoi endommagé : ", None),
            ("coupé d'une page", coupe_page, "Fichier de tournoi endommagé ou tronqué", None),
            ("un texte écrit par-dessus", texte, "Fichier de tournoi endommagé : ", None),
            ("déplacé ailleurs", deplace, "Fichier du tournoi introuvable", None),
        ]
        for quoi, abimer, cause, reparation in cas:
            with self.subTest(quoi):
                if self.serveur:
                    self.serveur.arreter()
                for base in self.ouverts:
                    base.close()
                self.ouverts = []
                shutil.rmtree(os.path.join(self.dossier, "ev"), ignore_errors=True)
                fichier, telephone = self.servir_deux(600)
                sain = os.path.join(self.dossier, "sain.dade")
                shutil.copyfile(fichier, sain)
                self.assertEqual(telephone.get("/api/ronde/A").statut, 200)
                abimer(fichier, telephone)
                wal = quoi.startswith("WAL")
                # In WAL mode the file as SQLite reads it, its log included.
                lu = lambda: self.lignes(fichier) if wal else octets(fichier)
                avant = lu() if os.path.exists(fichier) else None
                for r in (telephone.post("/api/pointage", {"tag": "A", "ref": 4, "pointe": True}),
                          telephone.post("/api/resultat", {"tag": "A", "ronde": 1, "table": 2, "blanc": 4,
                                                           "noir": 5, "res": "1-0"}),
                          telephone.get("/api/ronde/A?ronde=1"),
                          telephone.post("/api/pointage", {"tag": "A", "ref": 4, "pointe": True})):
                    self.assertEqual((r.statut, r.json().get("erreur"), r.json().get("reessayer")),
                                     (503, ILLISIBLE, False), r.corps)
                    autre_tournoi = telephone.get("/api/ronde/B")
                    self.assertEqual(autre_tournoi.statut, 200, autre_tournoi.corps)
                self.assertIsNone(self.serveur.processus.poll())
                self.assertIn(cause, self.serveur.journal("refusée : " + ILLISIBLE.split(" : ")[0]))
                if avant is not None:
                    self.assertEqual(lu(), avant)
                if wal:
                    with sqlite3.connect(fichier) as base:
                        self.assertEqual(base.execute("SELECT Ref, Rd01Res FROM JOUEUR WHERE Ref IN (2, 3) "
                                                      "ORDER BY Ref").fetchall(), [(2, 3), (3, 1)])
                    base.close()
                    (self.ouverts[0].execute(reparation) if self.ouverts else autre(reparation)(fichier))
                elif os.path.exists(fichier + ".ailleurs"):
                    os.rename(fichier + ".ailleurs", fichier)
                else:
                    shutil.copyfile(sain, fichier)
                for base in self.ouverts:
                    base.close()
                self.ouverts = []
                r = jusqu_a(lambda: (lambda r: r if r.statut == 200 else None)(
                    telephone.post("/api/pointage", {"tag": "A", "ref": 4, "pointe": True})),
                    "le tournoi servi de nouveau")
                self.assertEqual(self.lignes(fichier)[3], (4, "JOUEUR004", 1, 0))

    def test_remplace_par_un_tube_nomme(self):
        """A named pipe in place of the served file (opening one waits for a writer for ever): that tournament
        alone is refused at once, naming what lies there, the other one served; served again once the sound
        file is back; and SIGTERM ends the program with the pipe there."""
        fichier, telephone = self.servir_deux()
        sain = os.path.join(self.dossier, "sain.dade")
        shutil.copyfile(fichier, sain)
        self.assertEqual(telephone.get("/api/ronde/A").statut, 200)

        def tube():
            os.remove(fichier)
            os.mkfifo(fichier)

        tube()
        for r in (telephone.get("/api/ronde/A"),
                  telephone.post("/api/pointage", {"tag": "A", "ref": 4, "pointe": True})):
            self.assertEqual((r.statut, r.json().get("erreur"), r.json().get("reessayer")), (503, ILLISIBLE, False),
                             r.corps)
            autre_tournoi = telephone.get("/api/ronde/B")
            self.assertEqual(autre_tournoi.statut, 200, autre_tournoi.corps)
        self.assertIn("Ce n'est pas un fichier de tournoi mais un tube nommé : " + fichier,
                      self.serveur.journal("tube nommé"))
        os.remove(fichier)
        shutil.copyfile(sain, fichier)
        jusqu_a(lambda: telephone.post("/api/pointage", {"tag": "A", "ref": 4, "pointe": True}).statut == 200,
                "le tournoi servi de nouveau")
        tube()
        self.assertEqual(telephone.get("/api/ronde/A").statut, 503)
        self.serveur.processus.send_signal(signal.SIGTERM)
        self.assertEqual(attendre_fin(self.serveur.processus, "qoviweb après SIGTERM"), 0, self.serveur.journal())

    def test_fichier_sain_enregistre_par_dessus(self):
        """A sound copy saved over the served file (by cp, or written beside and renamed over it) after writes
        were acknowledged: the log names each acknowledged write the copy lacks (a result corrected since, a
        result it has not, an absence, a check-in, a comment), apart from those the replay cannot give back (a
        result typed otherwise into the copy); the journal takes as received only the copy's results on games
        it never named."""
        def resultat(blanc, noir, res):
            return ("/api/resultat", {"tag": "A", "ronde": 1, "table": blanc // 2, "blanc": blanc, "noir": noir,
                                      "res": res})
        def typer(sql):
            def f(copie):
                with sqlite3.connect(copie) as base:
                    base.execute(sql)
                base.close()
            return f
        n4 = "JOUEUR004 Prénom - JOUEUR005 Prénom"
        remet = "\nRejouer le journal des saisies les remet."
        cas = [
            # (case, acknowledged before the copy, typed into the copy, acknowledged after, what the log names,
            #  received lines (round, White, Black, before, after))
            ("correction", [resultat(4, 5, "1-0")], None, [resultat(4, 5, "0-1")],
             "- ronde 1, %s : 0-1 enregistré, le fichier : 1-0%s" % (n4, remet), []),
            ("sans le résultat", [], None, [resultat(8, 9, "0-1")],
             "- ronde 1, JOUEUR008 Prénom - JOUEUR009 Prénom : 0-1 enregistré, le fichier : (vide)" + remet, []),
            ("absence", [], None, [("/api/absence", {"tag": "A", "ref": 6, "ronde": 2, "statut": "absent"})],
             "- ronde 2, JOUEUR006 Prénom (absence) : absent enregistré, le fichier : présent" + remet, []),
            ("pointage", [("/api/pointage", {"tag": "A", "ref": 7, "pointe": True})], None,
             [("/api/pointage", {"tag": "A", "ref": 7, "pointe": False})],
             "- JOUEUR007 Prénom (pointage) : non pointé enregistré, le fichier : pointé" + remet, []),
            ("commentaire", [], None, [("/api/commentaire", {"tag": "A", "ref": 9, "commentaire": "a vu l'arbitre"})],
             "- JOUEUR009 Prénom (commentaire) : « a vu l'arbitre » enregistré, le fichier : (aucun)" + remet, []),
            ("changé dans la copie", [],
             typer("UPDATE JOUEUR SET Rd01Res = CASE Ref WHEN 4 THEN 1 WHEN 5 THEN 3 WHEN 6 THEN 2 WHEN 7 THEN 2 "
                   "ELSE Rd01Res END"), [resultat(4, 5, "1-0")],
             "- ronde 1, %s : 1-0 enregistré, le fichier : 0-1 (le tournoi a 0-1, la saisie partait de (vide))"
             "\nLe fichier diffère de ces saisies : un autre programme les a peut-être corrigées. Le rejeu du "
             "journal les montre sans les cocher : cochez seulement celles qui doivent remplacer la valeur du "
             "fichier." % n4,
             # The copy's 0-1 on a game the journal named is noted as another program's correction.
             [("1", "4", "5", "3", "1"), ("1", "6", "7", "0", "2")]),
        ]
        for quoi, avant, dans_la_copie, apres, nomme, recus_attendus in cas:
            for comment in ("cp", "rename"):
                with self.subTest(quoi, comment=comment):
                    if self.serveur:
                        self.serveur.arreter()
                    shutil.rmtree(os.path.join(self.dossier, "ev"), ignore_errors=True)
                    fichier, telephone = self.servir([])
                    arbitre = Appareil(self.serveur.port, "Arbitre")
                    self.assertEqual(arbitre.post("/api/connexion", {"mot_de_passe": MOT_DE_PASSE}).statut, 200)
                    for chemin, corps in avant:
                        self.assertEqual(arbitre.post(chemin, corps).statut, 200)
                    collegue = os.path.join(self.dossier, "collegue.dade")
                    shutil.copyfile(fichier, collegue)
                    if dans_la_copie:
                        dans_la_copie(collegue)
                    for chemin, corps in apres:
                        r = arbitre.post(chemin, corps)
                        self.assertEqual(r.statut, 200, r.corps)
                    if comment == "cp":
                        shutil.copyfile(collegue, fichier)
                    else:
                        shutil.copyfile(collegue, fichier + ".tmp")
                        os.replace(fichier + ".tmp", fichier)
                    self.assertEqual(telephone.get("/api/ronde/A").statut, 200)
                    # The message spans several lines, which come through the pipe one by one.
                    # A copy that only differs from the journal is told as a difference, not a loss; put over
                    # the file, it is another file all the same (it does not bear the mark of the entry's write).
                    ouverture = "A a été remplacé par un autre fichier"
                    if quoi == "changé dans la copie":
                        dit = "A : %s : 1 saisie(s) enregistrée(s) au journal des saisies en diffère(nt) maintenant :\n"
                    else:
                        dit = "A : %s, qui a perdu ou changé 1 saisie(s) enregistrée(s) au journal des saisies :\n"
                    dit = dit % ouverture + nomme
                    self.assertIn(dit, self.serveur.journal(dit))
                    recus = [l.split("\t") for l in journal_des_saisies(fichier)
                             if l.split("\t")[2] == "resultat_recu"]
                    self.assertEqual(sorted((l[3], l[5], l[6], l[7], l[8]) for l in recus), recus_attendus)
                    # Told once: read again after another program's write, the same loss is not logged again,
                    # nor journaled twice.
                    with sqlite3.connect(fichier) as base:
                        base.execute("UPDATE JOUEUR SET Commentaire = 'ailleurs' WHERE Ref = 8")
                    base.close()
                    self.assertEqual(telephone.get("/api/ronde/A").statut, 200)
                    self.assertEqual(self.serveur.journal().count(ouverture), 1)
                    self.assertEqual(len([l for l in journal_des_saisies(fichier) if "\tresultat_recu\t" in l]),
                                     len(recus_attendus))

    def test_verrouille_a_l_ouverture_servi_une_fois_libre(self):
        evenement, fichier = creer_evenement(os.path.join(self.dossier, "ev"), 4, MOT_DE_PASSE)
        # Another program's write transaction, held longer than the driver's busy timeout.
        autre = subprocess.Popen(
            [sys.executable, "-c",
             "import sqlite3, sys\n"
             "b = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
             "b.execute('BEGIN EXCLUSIVE')\n"
             "b.execute(\"UPDATE JOUEUR SET Rd01Res = 3 WHERE Ref = 2\")\n"
             "print('tenu', flush=True)\n"
             "sys.stdin.readline()\n"
             "b.execute('COMMIT')\n", fichier],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        try:
            self.assertEqual(autre.stdout.readline().strip(), "tenu")
            self.serveur = Serveur(evenement, self.appdata)
            self.assertIn("Fichier verrouillé par un autre programme", self.serveur.journal("Événement chargé"))
            telephone = Appareil(self.serveur.port, "Table 1")
            r = telephone.get("/api/ronde/A")
            self.assertEqual((r.statut, r.json().get("reessayer")), (503, True), r.corps)
            self.assertIn("fichier occupé par un autre programme", r.json()["erreur"])
        finally:
            autre.communicate("\n", timeout=DELAI)
        r = jusqu_a(lambda: (lambda r: r if r.statut == 200 else None)(telephone.get("/api/ronde/A")),
                    "le tournoi servi une fois le fichier libre")
        self.assertEqual([(p["blanc"]["ref"], p["res"]) for p in r.json()["data"]][0], (2, "1-0"))
        r = telephone.post("/api/pointage", {"tag": "A", "ref": 4, "pointe": True})
        self.assertEqual(r.statut, 200, r.corps)
