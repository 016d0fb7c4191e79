"""Tournament files received from elsewhere, opened by the desktop manager as built: a file our programs could
not have written (a trigger, a constraint, one Ref on two rows, a result without its game, a page SQLite cannot
read) is refused with a box that names what is wrong, and the file is left as it came; one another program holds
locked is told so."""

import glob
import hashlib
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import threading
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
MODELE = os.environ.get("QOVI_MODELE_VIERGE", "")
ARRET_FSYNC = os.environ.get("QOVI_ESSAI_ARRET_FSYNC", "")

CAS = [
    ("declencheur",
     ["CREATE TRIGGER efface AFTER UPDATE ON JOUEUR BEGIN UPDATE JOUEUR SET Rd01Res = 0 WHERE Rd01Res <> 0; END"],
     "Fichier de tournoi refusé : déclencheur « efface », que nos programmes ne créent pas"),
    ("ref_en_double",
     ["CREATE TABLE J2 AS SELECT * FROM JOUEUR", "DROP TABLE JOUEUR", "ALTER TABLE J2 RENAME TO JOUEUR",
      "INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo) VALUES (16, 'Premier', 'Double', 1500), "
      "(16, 'Second', 'Double', 1600)"],
     "Fichier de tournoi endommagé : Ref 16 en double dans la table JOUEUR (Premier Double et Second Double)"),
    ("contrainte", [lambda base: avec_contrainte(base, "CHECK (NOT (Ref = 2 AND Rd01Res = 1))")],
     "Fichier de tournoi refusé : contrainte CHECK de la table « JOUEUR », que nos programmes ne créent pas "
     "(une contrainte refuserait des saisies)"),
    ("resultat_sur_une_couleur", ["UPDATE JOUEUR SET Rd03Cl = 'B', Rd03Adv = 0, Rd03Res = 3 WHERE Ref = 2"],
     "Fichier de tournoi endommagé : ronde 3 : résultat « 1-0 » de JOUEUR2 P, qui n'est ni apparié ni exempt"),
    ("page_illisible", [], "Fichier de tournoi endommagé : "),
]


def avec_contrainte(base, contrainte):
    """JOUEUR rebuilt with a constraint our schema never has, its rows kept."""
    sql = base.execute("SELECT sql FROM sqlite_master WHERE name = 'JOUEUR'").fetchone()[0]
    sql = "CREATE TABLE J2 " + sql[sql.index("("):sql.rindex(")")] + ", " + contrainte + ")"
    for instruction in (sql, "INSERT INTO J2 SELECT * FROM JOUEUR", "DROP TABLE JOUEUR",
                        "ALTER TABLE J2 RENAME TO JOUEUR"):
        base.execute(instruction)


def zero_page(chemin, table):
    """The root page of `table` zeroed, as a disk fault leaves one."""
    with sqlite3.connect(chemin) as base:
        page = base.execute("SELECT rootpage FROM sqlite_master WHERE name = ?", (table,)).fetchone()[0]
        taille = base.execute("PRAGMA page_size").fetchone()[0]
    base.close()
    with open(chemin, "r+b") as f:
        f.seek((page - 1) * taille)
        f.write(b"\0" * taille)


def recu(dossier, sql):
    chemin = os.path.join(dossier, "Recu.dade")
    shutil.copyfile(MODELE, chemin)
    with sqlite3.connect(chemin) as base:
        for ref in range(2, 6):
            base.execute("INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo) VALUES (?, ?, 'P', 1800)",
                         (ref, "JOUEUR%d" % ref))
        for instruction in sql:
            instruction(base) if callable(instruction) else base.execute(instruction)
    base.close()
    return chemin


def empreinte(fichier):
    with open(fichier, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


@unittest.skipUnless(QOVI and MODELE, "QOVI_PROGRAMME et le tournoi vierge")
class FichiersRecus(unittest.TestCase):
    def test_ouverture_refusee_en_nommant_la_cause(self):
        for nom, sql, refus in CAS:
            with self.subTest(cas=nom), Bureau("qovi_fichiers_recus_" + nom) as b:
                chemin = recu(b.dossier, sql)
                if nom == "page_illisible":
                    zero_page(chemin, "JOUEUR")
                    refus += chemin
                avant = empreinte(chemin)
                qovi = Programme(b, QOVI, chemin)
                jusqu_a(lambda: any(refus in t for t in pilote.textes(qovi.app())), 30,
                        message="la boîte du refus", bureau=b, nom="refus")
                b.capturer("refus")
                self.assertNotIn("Joueurs", qovi.textes("^Qovi(?! - )"), "aucun onglet ouvert")
                self.assertEqual(empreinte(chemin), avant, "le fichier reçu tel qu'il est venu")
                qovi.processus.kill()
                qovi.processus.wait()

    def test_note_d_ecriture_ou_son_verrou_qui_n_est_pas_un_fichier(self):
        """A named pipe as the write note, a pipe or a folder as its lock: the box names it, no tab opens and
        the window answers; the tournament opens once it is gone."""
        for nom, cible, nature in ((".Recu.qovi.ecriture", os.mkfifo, "un tube nommé"),
                                   ("..Recu.qovi.ecriture.lock", os.mkfifo, "un tube nommé"),
                                   ("..Recu.qovi.ecriture.lock", os.mkdir, "un dossier")):
            with self.subTest(nom, nature=nature), Bureau("qovi_fichiers_recus_note_" + nature.split()[-1]) as b:
                chemin = recu(b.dossier, [])
                voisin = os.path.join(b.dossier, nom)
                cible(voisin)
                avant = empreinte(chemin)
                qovi = Programme(b, QOVI, chemin)
                refus = "%s n'est pas un fichier mais %s" % (nom, nature)
                jusqu_a(lambda: any(refus in t for t in pilote.textes(qovi.app())), 30,
                        message="la boîte du refus", bureau=b, nom="refus")
                self.assertNotIn("Joueurs", qovi.textes("^Qovi(?! - )"), "aucun onglet ouvert")
                self.assertEqual(empreinte(chemin), avant)
                qovi.processus.kill()
                qovi.processus.wait()
                (os.rmdir if os.path.isdir(voisin) else os.remove)(voisin)
                qovi = Programme(b, QOVI, chemin)
                jusqu_a(lambda: "Joueurs" in qovi.textes("^Qovi(?! - )"), 60, message="l'onglet du tournoi",
                        bureau=b, nom="onglet")
                qovi.processus.kill()
                qovi.processus.wait()

    def test_refus_d_un_nom_tres_long_tient_dans_l_ecran(self):
        with Bureau("qovi_fichiers_recus_nom_long") as b:
            nom = "d" * 10000
            chemin = recu(b.dossier, ["CREATE TRIGGER %s AFTER UPDATE ON JOUEUR BEGIN SELECT 1; END" % nom])
            qovi = Programme(b, QOVI, chemin)
            refus = "Fichier de tournoi refusé : déclencheur « %s… »" % nom[:60]
            jusqu_a(lambda: any(refus in t for t in pilote.textes(qovi.app())), 30,
                    message="la boîte du refus", bureau=b, nom="refus")
            boite = b.attendre_fenetre("^Qovi - ")
            self.assertLessEqual(b.cadre(boite)[2], b.aire_de_travail()[2])
            qovi.processus.kill()
            qovi.processus.wait()

    def test_fichier_enregistre_par_dessus_nomme_les_resultats_perdus(self):
        """A colleague's copy saved over the open tournament after results were acknowledged in its journal: a
        box names the games it lost or changed and offers the replay; the journal takes its own results."""
        with Bureau("qovi_fichiers_recus_par_dessus") as b:
            chemin = recu(b.dossier, [])
            with sqlite3.connect(chemin) as base:
                for blanc, noir, res in ((2, 3, 3), (4, 5, 0)):
                    base.execute("UPDATE JOUEUR SET Rd01Cl = 'B', Rd01Adv = ?, Rd01Res = ? WHERE Ref = ?",
                                 (noir, res, blanc))
                    base.execute("UPDATE JOUEUR SET Rd01Cl = 'N', Rd01Adv = ?, Rd01Res = ? WHERE Ref = ?",
                                 (blanc, {3: 1, 0: 0}[res], noir))
            base.close()
            collegue = os.path.join(b.dossier, "collegue.dade")
            shutil.copyfile(chemin, collegue)
            with sqlite3.connect(collegue) as base:
                base.execute("UPDATE JOUEUR SET Rd01Res = CASE Ref WHEN 2 THEN 0 WHEN 3 THEN 0 ELSE 2 END "
                             "WHERE Ref BETWEEN 2 AND 5")
            base.close()
            # The phone's result, acknowledged and in the journal.
            os.makedirs(os.path.join(b.dossier, "out"))
            journal = os.path.join(b.dossier, "out", "Recu_resultats.log")
            with open(journal, "w", encoding="utf-8") as f:
                f.write("# journal des saisies, format 2\n2026-12-31 10:00:00\tqoviweb\tresultat\t1\t1\t2\t3\t0\t3\t"
                        "JOUEUR2 P - JOUEUR3 P : (vide) -> 1-0\n")
            qovi = Programme(b, QOVI, chemin)
            jusqu_a(lambda: "Joueurs" in qovi.textes("^Qovi(?! - )"), 60, message="l'onglet du tournoi", bureau=b,
                    nom="onglet")
            shutil.copyfile(collegue, chemin)
            boite = pilote.fenetre_montrant(qovi, "a été remplacé par un autre fichier", bureau=b, delai=30)
            b.capturer("resultats_perdus")
            texte = "\n".join(pilote.textes(boite))
            self.assertIn("Recu a été remplacé par un autre fichier, qui a perdu ou changé 1 saisie(s) "
                          "enregistrée(s) au journal des saisies :\n- ronde 1, JOUEUR2 P - JOUEUR3 P : 1-0 "
                          "enregistré, le fichier : (vide)\nRejouer le journal des saisies les remet.", texte)
            self.assertIn("Rejouer le journal", texte)
            with open(journal, encoding="utf-8") as f:
                recus = [l.split("\t") for l in f if "\tresultat_recu\t" in l]
            self.assertEqual([(l[1], l[5], l[6], l[7], l[8]) for l in recus], [("qovi", "4", "5", "0", "2")])
            qovi.processus.kill()
            qovi.processus.wait()

    def test_verrouille_par_un_autre_programme(self):
        with Bureau("qovi_fichiers_recus_verrou") as b:
            chemin = recu(b.dossier, [])
            # Another program's write transaction, held longer than the driver's busy timeout.
            autre = subprocess.Popen(
                [sys.executable, "-c",
                 "import sqlite3, sys\n"
                 "b = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                 "b.execute('BEGIN EXCLUSIVE')\n"
                 "b.execute(\"UPDATE INFO SET [Value] = 'x' WHERE Variable = 'Lieu'\")\n"
                 "print('tenu', flush=True)\n"
                 "sys.stdin.readline()\n", chemin],
                stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
            try:
                self.assertEqual(autre.stdout.readline().strip(), "tenu")
                qovi = Programme(b, QOVI, chemin)
                refus = "Fichier verrouillé par un autre programme : réessayez dans un instant."
                jusqu_a(lambda: any(refus in t for t in pilote.textes(qovi.app())), 60,
                        message="la boîte du verrou", bureau=b, nom="verrou")
                b.capturer("verrou")
                self.assertFalse(any("pas un tournoi" in t for t in pilote.textes(qovi.app())))
                qovi.processus.kill()
                qovi.processus.wait()
            finally:
                autre.communicate("\n", timeout=60)


def grandi(chemin, debut, n, nom):
    """`n` players more, in a write of their own."""
    with sqlite3.connect(chemin) as base:
        base.executemany("INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo) VALUES (?, ?, 'P', 1500)",
                         [(ref, "%s%d" % (nom, ref)) for ref in range(debut, debut + n)])
    base.close()


def ecrivain_tue(chemin, bureau):
    """Another program killed inside a write whose pages already reached the file: its journal is hot."""
    from boite_noire import voisins
    voisins.ecrivain_tue(chemin)
    return "-journal", "une écriture interrompue"


def wal_d_un_ecrivain_tue(chemin, bureau):
    """Another program put the file in WAL mode and was killed after a commit: the log holds it."""
    from boite_noire import voisins
    voisins.wal_d_un_ecrivain_tue(chemin)
    return "-wal", "le mode WAL d'un autre programme"


def compagnon(chemin, bureau, ajouts=None):
    """The companion serving the file as tournament A of an event of its folder."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "qoviweb",
                                    "tests"))
    from boite_noire.outils import MOT_DE_PASSE, Serveur

    dossier = os.path.dirname(chemin)
    evenement = os.path.join(dossier, "event.xni")
    with open(evenement, "w", encoding="utf-8") as f:
        f.write("[event]\nname = Open\ntournois = [\n    - A;%s;;_;1\n]\n\n[groupe]\nmot_de_passe = %s\n"
                % (os.path.basename(chemin), MOT_DE_PASSE))
    os.environ.update(ajouts or {})
    try:
        return Serveur(evenement, os.path.join(bureau.dossier, "web"))
    finally:
        for cle in ajouts or {}:
            os.environ.pop(cle, None)


def coupure_du_compagnon(chemin, bureau):
    """The companion stopped inside a phone's check-in at the fsync of its journal, then killed, as a power cut
    leaves it."""
    from boite_noire.outils import Appareil

    arret = os.path.join(bureau.dossier, "arret")
    os.makedirs(arret, exist_ok=True)
    serveur = compagnon(chemin, bureau, {"LD_PRELOAD": ARRET_FSYNC, "QOVI_ESSAI_ARRET": arret})
    with open(os.path.join(arret, "armer"), "w") as f:
        f.write(os.path.basename(chemin) + "-journal")
    telephone = Appareil(serveur.port, "Table 1")

    def pointer():
        try:
            telephone.post("/api/pointage", {"tag": "A", "ref": 2, "pointe": True})
        except OSError:
            pass  # no answer: the companion is killed before it can give one
    threading.Thread(target=pointer, daemon=True).start()
    jusqu_a(lambda: os.path.exists(os.path.join(arret, "arrete")), 60, message="le compagnon arrêté dans son fsync",
            bureau=bureau, nom="arret")
    serveur.processus.send_signal(signal.SIGKILL)
    serveur.processus.wait()
    return "-journal", "une écriture interrompue"


def copier(collegue, chemin):
    shutil.copyfile(collegue, chemin)


def renommer(collegue, chemin):
    shutil.copyfile(collegue, chemin + ".tmp")
    os.replace(chemin + ".tmp", chemin)


@unittest.skipUnless(QOVI and MODELE, "QOVI_PROGRAMME et le tournoi vierge")
class VoisinsLaissesParUnAutreFichier(unittest.TestCase):
    def test_jamais_rejoues_dans_la_copie(self):
        """A side file another file left (a killed writer's journal, a killed writer's log in WAL mode, the
        companion's own journal after a power cut), then a colleague's copy (two writes later) copied or renamed
        over: the box names the side file and where it was kept, no tab opens, the copy is as it came; opened
        again, it shows the colleague's players and is still the colleague's byte for byte."""
        cas = [("ecrivain_tue", ecrivain_tue, copier), ("ecrivain_tue_renomme", ecrivain_tue, renommer),
               ("wal", wal_d_un_ecrivain_tue, copier)]
        if ARRET_FSYNC:
            cas += [("coupure_du_compagnon", coupure_du_compagnon, copier),
                    ("coupure_du_compagnon_renomme", coupure_du_compagnon, renommer)]
        for nom, laisser, mode in cas:
            with self.subTest(cas=nom), Bureau("qovi_fichiers_recus_voisin_" + nom) as b:
                chemin = recu(b.dossier, [])
                grandi(chemin, 100, 600, "INSCRIT")
                collegue = os.path.join(b.dossier, "collegue.dade")
                shutil.copyfile(chemin, collegue)
                with sqlite3.connect(collegue) as base:
                    base.execute("UPDATE INFO SET [Value] = 'Ailleurs' WHERE Variable = 'Lieu'")
                base.close()
                grandi(collegue, 700, 40, "COLLEGUE")
                suffixe, cause = laisser(chemin, b)
                voisin = chemin + suffixe
                self.assertGreater(os.path.getsize(voisin), 0)
                mode(collegue, chemin)
                copie = empreinte(chemin)
                qovi = Programme(b, QOVI, chemin)
                texte = ("Journal mis de côté : %s a laissé Recu.dade%s à côté de ce fichier sans qu'il soit prouvé le sien (il "
                         "peut venir d'un autre programme ou d'un autre fichier de ce nom) : il n'y est pas rejoué et il est gardé à part sous le nom Recu.dade%s.ecarte-" % (cause, suffixe,
                                                                                                   suffixe))
                if laisser is coupure_du_compagnon:
                    # Its note proves it ours, and the copy no file inside that write: no way back is offered.
                    texte = ("Journal mis de côté : le journal Recu.dade-journal d'une écriture de QOVI est à côté "
                             "de ce fichier, qui n'est plus dans l'état où cette écriture l'a trouvé")
                jusqu_a(lambda: any(texte in t for t in pilote.textes(qovi.app())), 30, message="la boîte",
                        bureau=b, nom="boite")
                b.capturer("boite")
                boite = next(t for t in pilote.textes(qovi.app()) if texte in t)
                if laisser is coupure_du_compagnon:
                    self.assertIn("le fichier garde ce qu'il contient", boite)
                    self.assertNotIn("sqlite3", boite)
                    self.assertNotIn("peut contenir une partie", boite)
                self.assertNotIn("Joueurs", qovi.textes("^Qovi(?! - )"), "aucun onglet ouvert")
                self.assertEqual(empreinte(chemin), copie)
                self.assertFalse(os.path.exists(voisin))
                self.assertEqual(len(glob.glob(voisin + ".ecarte-*")), 1)
                qovi.processus.kill()
                qovi.processus.wait()
                qovi = Programme(b, QOVI, chemin)
                jusqu_a(lambda: "Joueurs" in qovi.textes("^Qovi(?! - )"), 60, message="l'onglet du tournoi",
                        bureau=b, nom="onglet")
                self.assertEqual(pilote.sqlite(chemin, "SELECT COUNT(*) FROM JOUEUR WHERE Nom LIKE 'COLLEGUE%'"),
                                 [(40,)])
                qovi.processus.kill()
                qovi.processus.wait()
                self.assertEqual(empreinte(chemin), copie)


def ecrire(chemin, sql):
    with sqlite3.connect(chemin) as base:
        base.execute(sql)
    base.close()


def taille_fixe(chemin, cache=1):
    from boite_noire import voisins
    voisins.ecrivain_tue_taille_fixe(chemin, cache)


def lignes_allongees(chemin):
    from boite_noire import voisins
    voisins.ecrivain_tue(chemin)


RESULTAT = "UPDATE JOUEUR SET Rd01Cl = CASE Ref WHEN 4 THEN 'B' WHEN 5 THEN 'N' END, Rd01Adv = CASE Ref WHEN 4 " \
           "THEN 5 WHEN 5 THEN 4 END, Rd01Res = CASE Ref WHEN 4 THEN %d WHEN 5 THEN %d END WHERE Ref IN (4, 5)"


@unittest.skipUnless(QOVI and MODELE, "QOVI_PROGRAMME et le tournoi vierge")
class JournauxNonProuves(unittest.TestCase):
    def ouvrir(self, b, chemin, boite):
        """The desk started on `chemin`: it shows `boite` and opens no tab, or, without one, opens the tab."""
        qovi = Programme(b, QOVI, chemin)
        if boite:
            jusqu_a(lambda: any(boite in t for t in pilote.textes(qovi.app())), 30, message="la boîte",
                    bureau=b, nom="boite")
            self.assertNotIn("Joueurs", qovi.textes("^Qovi(?! - )"), "aucun onglet ouvert")
        else:
            jusqu_a(lambda: "Joueurs" in qovi.textes("^Qovi(?! - )"), 60, message="l'onglet du tournoi",
                    bureau=b, nom="onglet")
        qovi.processus.kill()
        qovi.processus.wait()

    """Another program's hot journal beside a file it cannot be proved to belong to (a copy of the same lineage:
    the same size, the same first page, one write further), a file whose cut write lost its journal, a pipe as
    journal: a box names what was kept or refused, no tab opens, the file is as it came; each beside its control,
    which opens."""

    def test_formes(self):
        # (shape, the kill on the file, the writes of the copy from the file as it was before, what the box says)
        mis_de_cote = "Journal mis de côté : une écriture interrompue a laissé Recu.dade-journal à côté de ce " \
                      "fichier sans qu'il soit prouvé le sien"
        formes = (
            ("taille_fixe_son_fichier", lambda c: taille_fixe(c, 2000), None, None),
            ("taille_fixe_meme_taille", taille_fixe, [RESULTAT % (3, 1)], mis_de_cote),
            ("taille_fixe_plus_grande", taille_fixe, "grandie", mis_de_cote),
            ("autant_d_ecritures", lambda c: (ecrire(c, RESULTAT % (1, 3)), taille_fixe(c)), [RESULTAT % (3, 1)],
             mis_de_cote),
            ("copie_sans_son_journal", lignes_allongees, "seule", "La vérification de SQLite (quick_check) a trouvé"),
            ("copie_avant_la_coupure", None, "seule", None),
            ("tube_comme_journal", None, "tube", "Recu.dade-journal n'est pas un fichier mais un tube nommé"),
            ("tube_comme_tournoi", None, "tube_tournoi", "Ce n'est pas un fichier de tournoi mais un tube nommé"),
        )
        for nom, tuer, copie_de, boite in formes:
            for mode in (copier, renommer) if isinstance(copie_de, list) or copie_de == "grandie" else (copier,):
                with self.subTest(nom, copie=mode.__name__), \
                        Bureau("qovi_fichiers_recus_non_prouve_%s_%s" % (nom, mode.__name__)) as b:
                    chemin = recu(b.dossier, [])
                    grandi(chemin, 100, 600, "INSCRIT")
                    avant = os.path.join(b.dossier, "avant.dade")
                    shutil.copyfile(chemin, avant)
                    if copie_de == "seule":
                        # Killed elsewhere, the tournament file alone copied here.
                        ailleurs = os.path.join(b.dossier, "ailleurs.dade")
                        shutil.copyfile(chemin, ailleurs)
                        if tuer:
                            tuer(ailleurs)
                        shutil.copyfile(ailleurs, chemin)
                    elif copie_de == "tube":
                        os.mkfifo(chemin + "-journal")
                    elif copie_de == "tube_tournoi":
                        os.remove(chemin)
                        os.mkfifo(chemin)
                    else:
                        tuer(chemin)
                        self.assertGreater(os.path.getsize(chemin + "-journal"), 0)
                        if copie_de == "grandie":
                            grandi(avant, 700, 40, "COLLEGUE")
                        for sql in copie_de if isinstance(copie_de, list) else []:
                            ecrire(avant, sql)
                        if copie_de:
                            mode(avant, chemin)
                    copie = None if copie_de == "tube_tournoi" else empreinte(chemin)  # a pipe is never read
                    self.ouvrir(b, chemin, boite)
                    if copie:
                        self.assertEqual(empreinte(chemin), copie)
                    if boite == mis_de_cote:
                        self.assertEqual(len(glob.glob(chemin + "-journal.ecarte-*")), 1)

    def test_logs(self):
        """A put in WAL mode by another program, a colleague's copy taken then (its header says WAL too) with a
        result of its own, another program's commit in the old log: copied or renamed over, the box names the
        log kept aside, no tab opens, the copy is as it came. The controls open with the log played: a phone's
        check-in the companion committed while another program held the file in WAL mode, both killed since;
        a log another running program keeps."""
        from boite_noire import voisins
        from boite_noire.outils import Appareil

        mis_de_cote = "Journal mis de côté : le mode WAL d'un autre programme a laissé Recu.dade-wal à côté de ce " \
                      "fichier sans qu'il soit prouvé le sien"
        for nom, mode in (("copie_en_wal", copier), ("copie_en_wal_renommee", renommer), ("notre_ecriture", None),
                          ("log_vivant", None)):
            with self.subTest(nom), Bureau("qovi_fichiers_recus_log_" + nom) as b:
                chemin = recu(b.dossier, [])
                grandi(chemin, 100, 600, "INSCRIT")
                tenant = None
                if mode:
                    voisins.mettre_en_wal(chemin)
                    copie_wal = os.path.join(b.dossier, "copie_wal.dade")
                    shutil.copyfile(chemin, copie_wal)
                    ecrire(copie_wal, RESULTAT % (3, 1))
                    attendu = pilote.sqlite(copie_wal, "SELECT * FROM JOUEUR ORDER BY Ref")
                    voisins.wal_d_un_ecrivain_tue(chemin)
                    self.assertGreater(os.path.getsize(chemin + "-wal"), 0)
                    mode(copie_wal, chemin)
                elif nom == "notre_ecriture":
                    serveur = compagnon(chemin, b)
                    try:
                        telephone = Appareil(serveur.port, "Table 1")
                        self.assertEqual(telephone.get("/api/joueurs").statut, 200)
                        tenant = voisins.TenantWal(chemin)
                        r = telephone.post("/api/pointage", {"tag": "A", "ref": 2, "pointe": True})
                        self.assertEqual(r.statut, 200, r.corps)
                    finally:
                        serveur.processus.kill()
                        serveur.processus.wait()
                        if tenant:
                            tenant.tuer()
                    tenant = None
                    self.assertGreater(os.path.getsize(chemin + "-wal"), 0)
                else:
                    tenant = voisins.TenantWal(chemin, "UPDATE JOUEUR SET Elo = Elo + 1")
                try:
                    if not mode:  # through the log, which is the file's own
                        attendu = pilote.sqlite(chemin, "SELECT * FROM JOUEUR ORDER BY Ref")
                    copie = empreinte(chemin)
                    self.ouvrir(b, chemin, mis_de_cote if mode else None)
                finally:
                    if tenant:
                        self.assertEqual(tenant.fermer(), 0)
                if mode:
                    self.assertEqual(empreinte(chemin), copie)
                    self.assertEqual(len(glob.glob(chemin + "-wal.ecarte-*")), 1)
                else:
                    self.assertEqual(glob.glob(chemin + "*.ecarte-*"), [])
                self.assertEqual(pilote.sqlite(chemin, "SELECT * FROM JOUEUR ORDER BY Ref"), attendu)


def ecriture_terminee_et_sa_copie(chemin, bureau, sans_out=False):
    """A phone's check-in held at its second page write into the file by the companion, the folder copied
    then (a stick copy made mid-write: the file, its journal and the write's note), the write released and
    answered "ok", the companion stopped; then (`sans_out`: the exports folder out/ emptied, the entries
    journal with it) the stick's folder copied back skipping the files that exist: only the old journal and
    note land beside the finished file. Its fingerprint then."""
    from boite_noire.outils import Appareil

    arret = os.path.join(bureau.dossier, "arret")
    os.makedirs(arret, exist_ok=True)
    serveur = compagnon(chemin, bureau, {"LD_PRELOAD": ARRET_FSYNC, "QOVI_ESSAI_ARRET": arret})
    for nom, texte in (("compte", "2"), ("ralentir", "retrait"), ("armer", "=%s ecriture" % os.path.basename(chemin))):
        with open(os.path.join(arret, nom), "w") as f:
            f.write(texte + "\n")
    telephone = Appareil(serveur.port, "Table 1")
    reponses = []
    fil = threading.Thread(target=lambda: reponses.append(
        telephone.post("/api/pointage", {"tag": "A", "ref": 2, "pointe": True})), daemon=True)
    fil.start()
    jusqu_a(lambda: os.path.exists(os.path.join(arret, "arrete")), 60, message="la deuxième page retenue",
            bureau=bureau, nom="retenue")
    cle = os.path.join(bureau.dossier, "cle")
    os.makedirs(cle)
    dossier = os.path.dirname(chemin)
    note = "." + os.path.splitext(os.path.basename(chemin))[0] + ".qovi.ecriture"
    for nom in (os.path.basename(chemin), os.path.basename(chemin) + "-journal", note):
        shutil.copyfile(os.path.join(dossier, nom), os.path.join(cle, nom))
    os.remove(os.path.join(arret, "ralentir"))
    fil.join(60)
    assert reponses and reponses[0].statut == 200, reponses and reponses[0].corps
    assert serveur.arreter() == 0
    fini = empreinte(chemin)
    if sans_out:
        shutil.rmtree(os.path.join(dossier, "out"))
    for nom in os.listdir(cle):
        if not os.path.exists(os.path.join(dossier, nom)):
            shutil.copyfile(os.path.join(cle, nom), os.path.join(dossier, nom))
    assert os.path.exists(chemin + "-journal") and os.path.exists(os.path.join(dossier, note))
    return fini


FIN_ATTEINTE = ("Journal mis de côté : le journal Recu.dade-journal d'une écriture de QOVI que ce fichier a menée à "
                "son terme est revenu à côté de lui")


@unittest.skipUnless(QOVI and MODELE and ARRET_FSYNC, "QOVI_PROGRAMME, le tournoi vierge et l'outil d'arrêt")
class EcritureTermineeRevenueDUneCopie(unittest.TestCase):
    """Journal and note of a finished write, back from a copy: never played back, desk or companion; set aside
    and named without a way back, the file kept byte for byte with the write in it."""

    def preparer(self, b, sans_out=False):
        chemin = recu(b.dossier, [])
        grandi(chemin, 100, 600, "INSCRIT")
        return chemin, ecriture_terminee_et_sa_copie(chemin, b, sans_out)

    def constater(self, chemin, fini, lignes=1):
        self.assertEqual(empreinte(chemin), fini)
        self.assertEqual(pilote.sqlite(chemin, "SELECT Pointe FROM JOUEUR WHERE Ref = 2"), [(1,)])
        self.assertFalse(os.path.exists(chemin + "-journal"))
        self.assertEqual(len(glob.glob(chemin + "-journal.ecarte-*")), 1)
        from boite_noire.outils import journal_des_saisies
        if lignes is not None:
            self.assertEqual(sum("pointage" in l for l in journal_des_saisies(chemin)), lignes)

    def test_compagnon(self):
        from boite_noire.outils import Appareil
        for sans_out in (False, True):
            with self.subTest(sans_out=sans_out), Bureau("qovi_ecriture_terminee_compagnon_%d" % sans_out) as b:
                chemin, fini = self.preparer(b, sans_out)
                serveur = compagnon(chemin, b)
                try:
                    journal = serveur.journal(FIN_ATTEINTE)
                    self.assertIn("A : " + FIN_ATTEINTE, journal)
                    self.assertIn("il ne doit pas y être rejoué (ne le renommez pas en Recu.dade-journal)", journal)
                    telephone = Appareil(serveur.port, "Table 1")
                    self.assertEqual(telephone.get("/api/joueurs").statut, 200)
                    annonce = telephone.get("/api/config").json()["annonce"]
                    self.assertIn("prévenez l'arbitre", annonce)
                    self.assertNotIn("sqlite3", annonce)
                finally:
                    self.assertEqual(serveur.arreter(), 0)
                # Its note settled at the file's opening: its line back in the entries journal out/ lost.
                self.assertFalse(os.path.exists(os.path.join(os.path.dirname(chemin), ".Recu.qovi.ecriture")))
                self.constater(chemin, fini)

    def test_bureau(self):
        # The end of the write is in the file: the entries journal emptied with out/ proves nothing either way.
        for sans_out in (False, True):
            with self.subTest(sans_out=sans_out), Bureau("qovi_ecriture_terminee_bureau_%d" % sans_out) as b:
                chemin, fini = self.preparer(b, sans_out)
                qovi = Programme(b, QOVI, chemin)
                jusqu_a(lambda: any(FIN_ATTEINTE in t for t in pilote.textes(qovi.app())), 30, message="la boîte",
                        bureau=b, nom="boite")
                b.capturer("boite")
                boite = next(t for t in pilote.textes(qovi.app()) if FIN_ATTEINTE in t)
                self.assertNotIn("sqlite3", boite)
                qovi.processus.kill()
                qovi.processus.wait()
                # No tab opened: the note is settled by that start all the same, its line back with it.
                self.assertFalse(os.path.exists(os.path.join(os.path.dirname(chemin), ".Recu.qovi.ecriture")))
                self.constater(chemin, fini)


if __name__ == "__main__":
    unittest.main()
