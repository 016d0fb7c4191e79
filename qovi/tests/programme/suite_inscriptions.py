"""The registration import of the desktop manager as built, into an event of two tournaments whose file's
"Tournoi" column names each tournament by its own name ("Open A"), as a ticketing site does, or by its short
name: each player goes into the tournament named, and a name no tournament has leaves him waiting."""

import os
import shutil
import sqlite3
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
MODELE = os.environ.get("QOVI_MODELE_VIERGE", "")
TOURNOIS = {"A": "Open A", "B": "Open B"}
# (surname, first name, the "Tournoi" cell, the tournament he goes into; None: the waiting list)
INSCRITS = [
    ("LEROY", "Anne", "Open A", "A"),
    ("MOREAU", "Paul", "open  b", "B"),
    ("PETIT", "Luc", "B", "B"),
    ("DUVAL", "Marc", "Open C", None),
]


@unittest.skipUnless(QOVI and MODELE, "le programme construit et le tournoi vierge")
class ImportParNomDeTournoi(unittest.TestCase):
    def setUp(self):
        self.bureau = b = Bureau("qovi_inscriptions").__enter__()
        self.addCleanup(b.__exit__, None, None, None)
        self.dossier = os.path.join(b.dossier, "ev")
        os.makedirs(self.dossier)
        for court, nom in TOURNOIS.items():
            chemin = os.path.join(self.dossier, court + ".dade")
            shutil.copyfile(MODELE, chemin)
            with sqlite3.connect(chemin) as base:
                if not base.execute("UPDATE INFO SET [Value] = ? WHERE Variable = 'Nom'", (nom,)).rowcount:
                    base.execute("INSERT INTO INFO (Variable, [Value]) VALUES ('Nom', ?)", (nom,))
        with open(os.path.join(self.dossier, "event.xni"), "w", encoding="utf-8") as f:
            f.write("[event]\nname = Open des inscriptions\ntournois = [\n    - A;A.dade;;_;1\n    - B;B.dade;;_;1\n]\n")
        self.inscriptions = os.path.join(b.dossier, "inscriptions.csv")
        with open(self.inscriptions, "w", encoding="utf-8") as f:
            f.write("Nom;Prénom;Sexe;Né le;Tournoi\n")
            for nom, prenom, tournoi, _ in INSCRITS:
                f.write("%s;%s;M;01/01/1990;%s\n" % (nom, prenom, tournoi))

    def boite(self, morceau):
        return pilote.fenetre_montrant(self.qovi, morceau, self.bureau)

    def noms(self, court):
        return [r[0] for r in pilote.sqlite(os.path.join(self.dossier, court + ".dade"),
                                            "SELECT Nom FROM JOUEUR WHERE Ref > 1 ORDER BY Ref")]

    def test_le_nom_du_tournoi_dans_la_colonne_tournoi(self):
        b = self.bureau
        self.qovi = qovi = Programme(b, QOVI, os.path.join(self.dossier, "A.dade"))
        b.dimensionner(b.attendre_fenetre(r"^Qovi(?! - Reprendre)"))
        jusqu_a(lambda: "Joueurs" in qovi.textes("^Qovi"), message="l'onglet du tournoi", bureau=b, nom="onglet")
        qovi.menu("Événement", "Importer des inscriptions...")
        b.cliquer_element(pilote.bouton(qovi.fenetre("Créer le fichier d'attente"), "Valider"))
        qovi.choisir_fichier(self.inscriptions)
        b.cliquer_element(pilote.bouton(qovi.fenetre("Importer des inscriptions : colonnes"), "Valider"))
        b.cliquer_element(pilote.bouton(self.boite("Base FFE indisponible"), "Oui"))
        verification = self.boite("Seulement les lignes à vérifier")
        b.capturer("verification")
        resume = " ".join(pilote.textes(verification))
        for attendu in ("A : 1", "B : 2"):
            self.assertIn(attendu, resume)
        b.cliquer_element(pilote.bouton(verification, "Importer"))
        b.cliquer_element(pilote.bouton(self.boite("inscrits dans"), "Valider"))
        for court in TOURNOIS:
            self.assertEqual(self.noms(court), [n for n, _, _, t in INSCRITS if t == court], court)


if __name__ == "__main__":
    unittest.main()
