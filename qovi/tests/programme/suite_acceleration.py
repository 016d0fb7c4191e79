"""Accelerated Swiss systems on the desktop manager as built, with the settings it ships: round 1 of 16
players paired under each system the tournament dialog offers, every board inside one of the groups the
separation ratings give; the systems whose fictitious points the shipped engine would ignore are paired
by the in-process engine, which applies them. Then seven rounds under each system, results between them,
the FIDE report exported after every round and each of its rounds re-paired by the built engine's check,
the rounds after the accelerated ones included."""

import json
import os
import shutil
import sqlite3
import subprocess
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a
from suite_export_moteur import appariee, controle_conforme, jusqu_a_la_ronde, saisir

QOVI = os.environ.get("QOVI_PROGRAMME", "")
MOTEUR = os.environ.get("MATCHLOOM_PROGRAMME", "")
MODELE = os.environ.get("QOVI_MODELE_VIERGE", "")
ELOS = [2450 - 50 * i for i in range(16)]
# A field on which the floats of the accelerated rounds change a later round under every system (rounds
# 3 to 6), when the engine is not given the points those rounds were paired with.
CHAMP = [2413, 2368, 2239, 2237, 2154, 2082, 2010, 1992, 1904, 1903, 1896, 1821, 1685, 1674, 1652, 1622]
PERSO = {"nom": "Open des trois groupes", "groupes": ["A ; elo >= base1", "B ; elo >= base2", "C"],
         "points": ["A ; ronde = 1-2 ; 2", "B ; ronde = 1-2 ; 1"], "sans_points": 0}
# Groups by rank on the field of the day: a late entrant above the field moves the last of group A out.
PERSO_RANG = {"nom": "Moitié haute", "groupes": ["A ; rang <= N/2", "B"], "points": ["A ; ronde = 1-2 ; 1"],
              "sans_points": 0}

# (system code, separation ratings, the group of a rating, engine expected to pair round 1)
DEUX = lambda elo: elo >= 2100
TROIS = lambda elo: 0 if elo >= 2200 else 1 if elo >= 1900 else 2
SYSTEMES = [
    ("Haley", (2100,), DEUX, "INTERNE"),
    ("HaleySoft", (2100,), DEUX, "INTERNE"),
    ("SAD", (2200, 1900), TROIS, "INTERNE"),
    ("Nicois", (2200, 1900), TROIS, "INTERNE"),
    ("Baku", (), DEUX, "matchloom"),  # group A: the first half of the pairing numbers
    ("Perso", (2200, 1900), TROIS, "INTERNE"),
]


def creer_tournoi(chemin, systeme, bases, elos=ELOS, perso=PERSO):
    shutil.copyfile(MODELE, chemin)
    with sqlite3.connect(chemin) as base:
        for i, elo in enumerate(elos):
            base.execute("INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo, Pointe) VALUES (?, ?, 'P', ?, 0)",
                         (i + 2, "JOUEUR%02d" % i, elo))
        infos = {"NbrRondes": "7", "RondeActive": "0", "ClassElo": "Elo", "Pairing": systeme}
        infos.update({"EloBase%d" % (k + 1): str(v) for k, v in enumerate(bases)})
        for variable, valeur in infos.items():
            if not base.execute("UPDATE INFO SET [Value] = ? WHERE Variable = ?", (valeur, variable)).rowcount:
                base.execute("INSERT INTO INFO (Variable, [Value]) VALUES (?, ?)", (variable, valeur))
    if systeme == "Perso":
        with open(os.path.splitext(chemin)[0] + ".qovi", "w", encoding="utf-8") as f:
            json.dump({"ATTENTION": "Ne pas modifier ce fichier manuellement", "version": 1,
                       "acceleration": "Perso", "custom_acceleration": perso}, f)


def inscrire_tardif(chemin, elo, ronde):
    """A player entered by another program before round `ronde` is paired, absent from the rounds before."""
    with sqlite3.connect(chemin) as base:
        ref = base.execute("SELECT MAX(Ref) + 1 FROM JOUEUR").fetchone()[0]
        base.execute("INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo, Pointe) VALUES (?, 'TARDIF', 'P', ?, 0)",
                     (ref, elo))
        for r in range(1, ronde):
            base.execute("UPDATE JOUEUR SET Rd%02dCl = 'F', Rd%02dRes = 0 WHERE Ref = ?" % (r, r), (ref,))


@unittest.skipUnless(QOVI and MODELE, "QOVI_PROGRAMME et le tournoi vierge")
class Acceleration(unittest.TestCase):
    def ronde_1(self, chemin):
        return pilote.sqlite(chemin, "SELECT Ref, Rd01Adv FROM JOUEUR WHERE Ref > 1 AND Rd01Cl = 'B'")

    def apparier_ronde_1(self, systeme, bases, groupe, moteur):
        with Bureau("qovi_acceleration_" + systeme) as b:
            chemin = os.path.join(b.dossier, "A.dade")
            creer_tournoi(chemin, systeme, bases)
            qovi = Programme(b, QOVI, chemin)
            b.dimensionner(b.attendre_fenetre(r"^Qovi(?! - Reprendre)"))
            jusqu_a(lambda: "Joueurs" in qovi.textes("^Qovi"), 20, message="l'onglet du tournoi", bureau=b,
                    nom="onglet")
            qovi.menu("Tournoi", "Apparier")
            premiere = qovi.fenetre("Appariement de la ronde 1")
            b.capturer("ronde_1")
            b.cliquer_element(pilote.bouton(premiere, "Blanc"))
            jusqu_a(lambda: len(self.ronde_1(chemin)) == 8, 60, message="ronde 1 appariée", bureau=b,
                    nom="ronde_1")
            elo = dict(pilote.sqlite(chemin, "SELECT Ref, Elo FROM JOUEUR WHERE Ref > 1"))
            for blanc, noir in self.ronde_1(chemin):
                self.assertEqual(groupe(elo[blanc]), groupe(elo[noir]),
                                 "%d - %d hors de leur groupe" % (elo[blanc], elo[noir]))
            out = os.listdir(os.path.join(b.dossier, "out"))
            self.assertIn("A_R1_%s.trf" % moteur, out)
            if moteur == "INTERNE":
                self.assertNotIn("A_R1_matchloom.trf", out, "rien envoyé au moteur qui ignore les points")
                avis = "Ronde 1 appariée par le moteur INTERNE (matchloom ne prend pas en compte les points"
                jusqu_a(lambda: any(avis in t for t in pilote.textes(qovi.app())), 20,
                        message="la ligne qui nomme le moteur", bureau=b, nom="avis")
            b.capturer("ronde_1_appariee")

    def test_chaque_systeme_apparie_la_ronde_1_par_groupes(self):
        for systeme, bases, groupe, moteur in SYSTEMES:
            with self.subTest(systeme=systeme):
                self.apparier_ronde_1(systeme, bases, groupe, moteur)

    def exporter(self, b, qovi):
        """Editions > Export TRF26 (FIDE): the lines of the file written."""
        export = os.path.join(b.dossier, "out", "A_trf26.txt")
        if os.path.exists(export):
            os.remove(export)
        qovi.menu("Editions", "Export TRF26 (FIDE)")
        jusqu_a(lambda: os.path.exists(export), 20, message="l'export TRF26", bureau=b, nom="export")
        with open(export, "rb") as f:
            return f.read().decode("latin-1").split("\r\n")[:-1]

    def verifier(self, b, lignes, r):
        """matchloom check on the report cut after each round up to r: every round paired again as it was."""
        for k in range(1, r + 1):
            fichier = os.path.join(b.dossier, "R%d_%d.trf" % (r, k))
            with open(fichier, "wb") as f:
                f.write(jusqu_a_la_ronde(lignes, k).encode("latin-1"))
            sortie = subprocess.run([MOTEUR, "check", "--dutch", fichier], capture_output=True, text=True,
                                    timeout=pilote.DELAI)
            self.assertEqual((sortie.returncode, sortie.stdout.splitlines()[:1]), (0, ["OK: pairings match"]),
                             "export après la ronde %d, ronde %d\n%s%s" % (r, k, sortie.stdout, sortie.stderr))
        # The report's own records beside XXS baku are Baku's points: nothing for validate to say of them.
        sortie = subprocess.run([MOTEUR, "validate", fichier], capture_output=True, text=True, timeout=pilote.DELAI)
        self.assertNotIn("250 records are not used", sortie.stdout + sortie.stderr)

    def jouer_et_exporter(self, systeme, bases, perso=PERSO, tardif=None, nom=None):
        """`tardif`: (rating, round) of a player entered once the round before is played."""
        rondes = 7
        with Bureau("qovi_acceleration_export_" + (nom or systeme)) as b:
            chemin = os.path.join(b.dossier, "A.dade")
            creer_tournoi(chemin, systeme, bases, CHAMP, perso)
            qovi = Programme(b, QOVI, chemin)
            b.dimensionner(b.attendre_fenetre(r"^Qovi(?! - Reprendre)"))
            jusqu_a(lambda: "Joueurs" in qovi.textes("^Qovi"), 20, message="l'onglet du tournoi", bureau=b,
                    nom="onglet")
            for r in range(1, rondes + 1):
                if r > 1:
                    b.cliquer_element(pilote.bouton(qovi.app(), ">"))
                    jusqu_a(lambda: pilote.ronde_montree(qovi.app()) == r, message="la ronde %d montrée" % r,
                            bureau=b, nom="ronde_%d" % r)
                qovi.menu("Tournoi", "Apparier")
                if r == 1:
                    b.cliquer_element(pilote.bouton(qovi.fenetre("Appariement de la ronde 1"), "Blanc"))
                jusqu_a(lambda: appariee(chemin, r), 60, message="ronde %d appariée" % r, bureau=b,
                        nom="ronde_%d" % r)
                # The desk's own control of the round, on the file it writes from the report's records.
                jusqu_a(lambda: controle_conforme(chemin, r), message="ronde %d : contrôle conforme" % r,
                        bureau=b, nom="ronde_%d" % r)
                # The late entrant first: the reading that sees the results sees him too.
                if tardif and tardif[1] == r + 1:
                    inscrire_tardif(chemin, *tardif)
                saisir(chemin, r)
                # Read again once the tab counts no game without its result.
                jusqu_a(lambda: "SR : 0" in pilote.textes(qovi.app()), 20,
                        message="les résultats de la ronde %d relus" % r, bureau=b, nom="resultats_%d" % r)
                self.verifier(b, self.exporter(b, qovi), r)
            b.capturer("ronde_%d" % rondes)

    @unittest.skipUnless(MOTEUR, "MATCHLOOM_PROGRAMME")
    def test_chaque_systeme_reapparie_depuis_son_export(self):
        for systeme, bases in [("Haley", (2100,)), ("HaleySoft", (2100,)), ("SAD", (2200, 1900)),
                               ("Nicois", (2200, 1900)), ("Perso", (2200, 1900)), ("Baku", ()),
                               ("Standard", ())]:
            with self.subTest(systeme=systeme):
                self.jouer_et_exporter(systeme, bases)

    @unittest.skipUnless(MOTEUR, "MATCHLOOM_PROGRAMME")
    def test_des_groupes_par_rang_gardent_les_points_des_rondes_appariees(self):
        """A late entrant rated above the field, entered after round 1: the rounds paired before keep their
        points in every later export, so that each of its rounds is paired again as it was."""
        self.jouer_et_exporter("Perso", (), PERSO_RANG, (2600, 2), "Perso_rang")


if __name__ == "__main__":
    unittest.main()
