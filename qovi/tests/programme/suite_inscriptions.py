"""The registration import of the desktop manager as built, into an event of two tournaments whose file's
"Tournoi" column names each tournament by its own name ("Open A"), as a ticketing site does, or by its short
name: each player goes into the tournament named, and a name no tournament has leaves him waiting. The event
players view's "Réaffecter..." reads the requested tournament the same way."""

import glob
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
        self.importer()
        for court in TOURNOIS:
            self.assertEqual(self.noms(court), [n for n, _, _, t in INSCRITS if t == court], court)

    def test_reaffecter_selon_le_nom_du_tournoi_demande(self):
        """The requested tournament changed in the waiting file to another tournament's own name, then the
        event players view's "Réaffecter...": the player moves to that tournament."""
        b = self.bureau
        self.importer()
        qovi = self.qovi
        attente = glob.glob(os.path.join(self.dossier, "*_attente.dade"))
        self.assertEqual(len(attente), 1, attente)
        # Identified since (a licence): only identified players are reassigned.
        with sqlite3.connect(attente[0]) as base:
            self.assertEqual(base.execute("UPDATE QOVI_INSCRIPTION SET Souhait = 'OPEN  b ', Confiance = 'manuel', "
                                          "NrFFE = 'A12345' WHERE Nom = 'LEROY'").rowcount, 1)
        base.close()
        with sqlite3.connect(os.path.join(self.dossier, "A.dade")) as base:
            base.execute("UPDATE JOUEUR SET NrFFE = 'A12345' WHERE Nom = 'LEROY'")
        base.close()
        qovi.menu("Événement", "Ouvrir un événement...")
        qovi.choisir_fichier(os.path.join(self.dossier, "event.xni"))
        jusqu_a(lambda: pilote.bouton(qovi.app(), "Recharger"), message="la page de l'événement", bureau=b,
                nom="evenement")
        qovi.menu("Événement", "Joueurs de l'événement")
        reaffecter = jusqu_a(lambda: pilote.bouton(qovi.app(), "Réaffecter..."), message="Réaffecter...",
                             bureau=b, nom="reaffecter")
        b.cliquer_element(pilote.bouton(qovi.app(), "Recharger"))  # what the other program wrote

        def boite_montree():
            """The question, once the tabs have read what the other program wrote: until then a box says
            there is nothing to move."""
            b.cliquer_element(reaffecter)
            try:
                boite = pilote.fenetre_montrant(qovi, "Réaffectation", b, delai=pilote.DELAI)
            except pilote.Echec:
                return None
            if any("A → B : 1 joueur(s) : LEROY Anne" in t for t in pilote.textes(boite)):
                return boite
            fermer = pilote.bouton(boite, "Valider")
            if fermer is not None:
                b.cliquer_element(fermer)
            return None

        question = jusqu_a(boite_montree, message="la question de la réaffectation", bureau=b, nom="question")
        b.capturer("reaffectation")
        b.cliquer_element(jusqu_a(lambda: pilote.bouton(question, "Valider"), message="Valider", bureau=b,
                                  nom="valider"))
        jusqu_a(lambda: "LEROY" in self.noms("B"), message="LEROY dans B", bureau=b, nom="deplace")
        self.assertNotIn("LEROY", self.noms("A"))

    def importer(self):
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


if __name__ == "__main__":
    unittest.main()
