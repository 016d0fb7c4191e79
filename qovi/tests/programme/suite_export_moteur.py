"""The FIDE report the desktop manager as built exports, re-paired by the built engine round by round: a Swiss
accelerated by the Baku system, paired round after round at the desk with results between them, a Swiss
exported between rounds with a bye declared for the next one, and a round robin of six in two cycles, then in
three, paired at once; each round of the export, the rounds after it cut off, is the round the engine's own
check pairs."""

import json
import os
import shutil
import sqlite3
import subprocess
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
MOTEUR = os.environ.get("MATCHLOOM_PROGRAMME", "")
MODELE = os.environ.get("QOVI_MODELE_VIERGE", "")
SUISSE = [2380 - 40 * i for i in range(14)]
TOUTES_RONDES = 6
TIRAGE = [4, 1, 6, 2, 5, 3]  # the Berger number of the players in rating order
GAINS = {"1", "+", "F", "U", "W"}
NULLES = {"=", "H", "D"}


def creer(chemin, elos, infos, cote=None):
    """A tournament of len(elos) players from the blank model; Ref of player i is i + 2."""
    shutil.copyfile(MODELE, chemin)
    with sqlite3.connect(chemin) as base:
        for i, elo in enumerate(elos):
            base.execute("INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo, Pointe) VALUES (?, ?, 'P', ?, 0)",
                         (i + 2, "JOUEUR%02d" % i, elo))
        infos = dict({"RondeActive": "0", "ClassElo": "Elo"}, **infos)
        for variable, valeur in infos.items():
            if not base.execute("UPDATE INFO SET [Value] = ? WHERE Variable = ?", (valeur, variable)).rowcount:
                base.execute("INSERT INTO INFO (Variable, [Value]) VALUES (?, ?)", (variable, valeur))
    if cote is not None:
        with open(os.path.splitext(chemin)[0] + ".qovi", "w", encoding="utf-8") as f:
            json.dump(dict({"ATTENTION": "Ne pas modifier ce fichier manuellement", "version": 1}, **cote), f)


def tables(chemin, r):
    """(White's Ref, Black's Ref) of each game of round r, the byes left out."""
    return pilote.sqlite(chemin, "SELECT Ref, Rd%02dAdv FROM JOUEUR WHERE Ref > 1 AND Rd%02dCl = 'B' "
                                 "AND Rd%02dAdv > 1 ORDER BY Ref" % (r, r, r))


def appariee(chemin, r):
    """Every player of round r paired, those whose absence or bye was declared (class F) aside."""
    return all(adv for _, adv in pilote.sqlite(chemin, "SELECT Ref, Rd%02dAdv FROM JOUEUR WHERE Ref > 1 AND "
                                                       "IFNULL(Rd%02dCl, '') <> 'F'" % (r, r)))


def controle_conforme(chemin, r):
    """The desk's control of round r found the same pairing: its line in the tournament's entry journal (the
    status bar's word of it may give way to another message)."""
    journal = os.path.join(os.path.dirname(chemin), "out",
                           os.path.splitext(os.path.basename(chemin))[0] + "_resultats.log")
    try:
        with open(journal, encoding="utf-8", errors="replace") as f:
            lignes = [l.split("\t") for l in f.read().splitlines() if not l.startswith("#")]
    except OSError:
        return False
    return any(len(c) == 10 and c[3] == str(r) and c[9].startswith("Contrôle : conforme") for c in lignes)


def saisir(chemin, r):
    """Round r's results, as another program writes them: the higher rated wins, but every third game drawn
    and the lower rated winning every fifth one."""
    with sqlite3.connect(chemin) as base:
        elo = dict(base.execute("SELECT Ref, Elo FROM JOUEUR"))
        for i, (blanc, noir) in enumerate(tables(chemin, r)):
            code = 2 if i % 3 == 1 else (3 if elo[blanc] > elo[noir] else 1)
            if i % 5 == 4:
                code = 4 - code
            for ref, res in ((blanc, code), (noir, 4 - code)):
                base.execute("UPDATE JOUEUR SET Rd%02dRes = ? WHERE Ref = ?" % r, (res, ref))


def jusqu_a_la_ronde(lignes, k):
    """The report as it stood when round k was paired and played: every player's blocks after round k cut
    off and his points counted again on those left."""
    fin = 91 + 10 * (k - 1) + 8
    resultat = []
    for ligne in lignes:
        if ligne.startswith("001"):
            ligne = ligne[:fin].rstrip()
            blocs = [ligne[91 + 10 * r:91 + 10 * r + 8] for r in range(k)]
            points = sum(1 if b[7:8] in GAINS else 0.5 if b[7:8] in NULLES else 0 for b in blocs)
            ligne = ligne[:80] + "%4.1f" % points + ligne[84:]
        resultat.append(ligne)
    return "\r\n".join(resultat) + "\r\n"


@unittest.skipUnless(QOVI and MOTEUR and MODELE, "QOVI_PROGRAMME, MATCHLOOM_PROGRAMME et le tournoi vierge")
class ExportReapparie(unittest.TestCase):
    def setUp(self):
        self.bureau = Bureau("qovi_export_moteur").__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)
        self.chemin = os.path.join(self.bureau.dossier, "A.dade")

    def ouvrir(self):
        b = self.bureau
        self.qovi = Programme(b, QOVI, self.chemin)
        self.principale = b.attendre_fenetre(r"^Qovi(?! - Reprendre)")
        b.dimensionner(self.principale)
        jusqu_a(lambda: "Joueurs" in self.qovi.textes("^Qovi"), 20, message="l'onglet du tournoi", bureau=b,
                nom="onglet")

    def exporter(self):
        """Editions > Export TRF26 (FIDE): the lines of the file written."""
        export = os.path.join(self.bureau.dossier, "out", "A_trf26.txt")
        if os.path.exists(export):
            os.remove(export)
        self.qovi.menu("Editions", "Export TRF26 (FIDE)")
        jusqu_a(lambda: os.path.exists(export), 20, message="l'export TRF26", bureau=self.bureau, nom="export")
        self.bureau.capturer("export")
        with open(export, "rb") as f:
            return f.read().decode("latin-1").split("\r\n")[:-1]

    def verifier(self, lignes, rondes, systeme):
        """matchloom check on the report cut after each round: every round paired again as it was."""
        for k in range(1, rondes + 1):
            fichier = os.path.join(self.bureau.dossier, "R%d.trf" % k)
            with open(fichier, "wb") as f:
                f.write(jusqu_a_la_ronde(lignes, k).encode("latin-1"))
            r = subprocess.run([MOTEUR, "check", systeme, fichier], capture_output=True, text=True,
                               timeout=pilote.DELAI)
            self.assertEqual((r.returncode, r.stdout.splitlines()[:1]), (0, ["OK: pairings match"]),
                             "ronde %d\n%s%s" % (k, r.stdout, r.stderr))

    def valider(self, lignes):
        """matchloom validate on the report: what it says."""
        fichier = os.path.join(self.bureau.dossier, "export.trf")
        with open(fichier, "wb") as f:
            f.write(("\r\n".join(lignes) + "\r\n").encode("latin-1"))
        r = subprocess.run([MOTEUR, "validate", fichier], capture_output=True, text=True, timeout=pilote.DELAI)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        return r.stdout + r.stderr

    def montrer(self, r):
        """Round r shown: ">" from the round before."""
        b = self.bureau
        b.cliquer_element(pilote.bouton(self.qovi.app(), ">"))
        jusqu_a(lambda: pilote.ronde_montree(self.qovi.app()) == r, message="la ronde %d montrée" % r, bureau=b,
                nom="ronde_%d" % r)

    def apparier(self, r):
        """Tournoi > Apparier on the round shown ("Blanc" for round 1), back once the desk's control said so."""
        b = self.bureau
        self.qovi.menu("Tournoi", "Apparier")
        if r == 1:
            b.cliquer_element(pilote.bouton(self.qovi.fenetre("Appariement de la ronde 1"), "Blanc"))
        jusqu_a(lambda: appariee(self.chemin, r), 60, message="ronde %d appariée" % r, bureau=b,
                nom="ronde_%d" % r)
        # The desk done with the round, its control's report written, before results come in.
        jusqu_a(lambda: controle_conforme(self.chemin, r), message="ronde %d : contrôle conforme" % r, bureau=b,
                nom="ronde_%d" % r)
        b.capturer("ronde_%d" % r)

    def test_suisse_baku(self):
        rondes = 7
        creer(self.chemin, SUISSE, {"NbrRondes": str(rondes), "Pairing": "Baku"})
        self.ouvrir()
        for r in range(1, rondes + 1):
            if r > 1:
                self.montrer(r)
            self.apparier(r)
            saisir(self.chemin, r)
        lignes = self.exporter()
        self.verifier(lignes, rondes, "--dutch")
        # The virtual points are game points, Baku's own: nothing another engine would refuse.
        self.assertNotIn("250:", self.valider(lignes))

    def test_bye_declare_pour_la_ronde_suivante(self):
        """Round 1 played, round 2 shown, JOUEUR05 given "Bye ½" for round 2 at the desk: the export is the
        report of round 1, his points and rank those of his game, which validate takes without a word and the
        engine pairs again; once round 2 is paired, the export writes his bye in round 2's column."""
        creer(self.chemin, SUISSE[:12], {"NbrRondes": "5"})
        self.ouvrir()
        b = self.bureau
        self.apparier(1)
        saisir(self.chemin, 1)
        self.montrer(2)
        b.activer(self.principale)
        b.chercher("JOUEUR05")
        b.cliquer_element(jusqu_a(lambda: pilote.bouton(self.qovi.app(), "Bye ½"), message="le bouton Bye ½",
                                  bureau=b, nom="bye"))
        bye = "SELECT Rd02Cl, Rd02Res FROM JOUEUR WHERE Nom = 'JOUEUR05'"
        jusqu_a(lambda: pilote.sqlite(self.chemin, bye) == [("F", 2)], message="le bye ½ de la ronde 2",
                bureau=b, nom="bye")
        b.capturer("bye_ronde_2")
        joueur05 = lambda lignes: next(l for l in lignes if l.startswith("001") and "JOUEUR05" in l)
        points = dict(pilote.sqlite(self.chemin, "SELECT Nom, Rd01Res FROM JOUEUR WHERE Ref > 1"))
        un = {3: "1.0", 2: "0.5"}.get(points["JOUEUR05"], "0.0")

        lignes = self.exporter()
        self.assertEqual(joueur05(lignes)[80:84], " " + un, joueur05(lignes))
        self.assertEqual(len(joueur05(lignes)), 99, "pas de bloc de ronde 2 : " + joueur05(lignes))
        self.assertIn("0 errors, 0 warnings", self.valider(lignes))
        self.verifier(lignes, 1, "--dutch")

        self.apparier(2)
        saisir(self.chemin, 2)
        lignes = self.exporter()
        self.assertEqual(joueur05(lignes)[101:109], "0000 - H", joueur05(lignes))
        self.assertEqual(joueur05(lignes)[80:84], "%4.1f" % (float(un) + 0.5), joueur05(lignes))
        self.assertIn("0 errors, 0 warnings", self.valider(lignes))
        self.verifier(lignes, 2, "--dutch")

    def test_toutes_rondes_aller_retour(self):
        self.toutes_rondes(2)

    def test_toutes_rondes_en_trois_cycles(self):
        # Where two cycles meet, colours alternate as in a double round robin's.
        self.toutes_rondes(3)

    def toutes_rondes(self, cycles):
        rondes = cycles * (TOUTES_RONDES - 1)
        numeros = {str(i + 2): n for i, n in enumerate(TIRAGE)}
        creer(self.chemin, [2200 - 30 * i for i in range(TOUTES_RONDES)],
              {"NbrRondes": str(rondes), "Genre": "ToutesRondes", "Pairing": "Berger"}, {"berger": {"numeros": numeros}})
        self.ouvrir()
        self.qovi.menu("Tournoi", "Apparier")
        jusqu_a(lambda: all(appariee(self.chemin, r) for r in range(1, rondes + 1)), 60,
                message="toutes les rondes appariées", bureau=self.bureau, nom="appariement")
        self.bureau.capturer("appariees")
        couleurs = {ref: "" for ref in range(2, TOUTES_RONDES + 2)}
        for r in range(1, rondes + 1):
            for blanc, noir in tables(self.chemin, r):
                couleurs[blanc] += "B"
                couleurs[noir] += "N"
            saisir(self.chemin, r)
        for ref, suite in couleurs.items():
            self.assertFalse("BBB" in suite or "NNN" in suite, "Ref %d : %s" % (ref, suite))
        lignes = self.exporter()
        self.verifier(lignes, rondes, "--roundrobin")


if __name__ == "__main__":
    unittest.main()
