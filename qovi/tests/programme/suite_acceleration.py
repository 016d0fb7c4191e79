"""Accelerated Swiss systems on the desktop manager as built, with the settings it ships: round 1 of 16
players paired under each system the tournament dialog offers, every board inside one of the groups the
separation ratings give; the systems whose fictitious points the shipped engine would ignore are paired
by the in-process engine, which applies them."""

import json
import os
import shutil
import sqlite3
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
MODELE = os.environ.get("QOVI_MODELE_VIERGE", "")
ELOS = [2450 - 50 * i for i in range(16)]
PERSO = {"nom": "Open des trois groupes", "groupes": ["A ; elo >= base1", "B ; elo >= base2", "C"],
         "points": ["A ; ronde = 1-2 ; 2", "B ; ronde = 1-2 ; 1"], "sans_points": 0}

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


def creer_tournoi(chemin, systeme, bases):
    shutil.copyfile(MODELE, chemin)
    with sqlite3.connect(chemin) as base:
        for i, elo in enumerate(ELOS):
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
                       "acceleration": "Perso", "custom_acceleration": PERSO}, f)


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


if __name__ == "__main__":
    unittest.main()
