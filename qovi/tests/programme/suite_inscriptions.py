"""The registration import of the desktop manager as built, into an event of two tournaments whose file's
"Tournoi" column names each tournament by its own name ("Open A"), as a ticketing site does, or by its short
name: each player goes into the tournament named, and a name no tournament has leaves him waiting. The event
players view's "Réaffecter..." reads the requested tournament the same way."""

import glob
import os
import shutil
import signal
import sqlite3
import unittest

import pilote
import suite_concurrence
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
        # A's tab reads her licence before the view is opened: a move decided on the tab's older copy would
        # be refused its removal from A. Each file is written once the one before was read.
        self.identifier_leroy(relus=True)
        reaffecter = self.ouvrir_la_vue()
        b.cliquer_element(pilote.bouton(self.qovi.app(), "Recharger"))

        def question_posee():
            """Réaffecter... again after a banner, cleared first so that only a new answer counts."""
            if self.bandeau() is not None:
                b.cliquer_jusqu_a(self.bandeau, lambda: self.bandeau() is None, "le bandeau effacé", nom="bandeau")
            genre, boite = self.reponse(reaffecter)
            if genre == "question":
                return boite
            b.cliquer_element(pilote.bouton(self.qovi.app(), "Recharger"))
            return None

        self.valider(jusqu_a(question_posee, message="la question de la réaffectation", bureau=b, nom="question"))

    def test_reaffecter_lit_les_fichiers_tels_qu_ils_sont(self):
        """The view shown, another program identifies LEROY in her open tournament's file and asks for B in the
        waiting file; once her tab has read it, the first "Réaffecter..." (no Recharger) moves her."""
        self.importer()
        reaffecter = self.ouvrir_la_vue()
        qovi = self.qovi
        jusqu_a(lambda: any("/ 4 lignes" in t for t in qovi.textes("^Qovi")), message="les quatre lignes de la vue",
                bureau=self.bureau, nom="vue")
        # Each file written once the tab of the one before has read it: the view decides on the tabs as
        # they are.
        self.identifier_leroy(relus=True)
        genre, question = self.reponse(reaffecter)
        self.assertEqual(genre, "question", " ".join(self.qovi.textes("^Qovi")))
        self.valider(question)

    def test_reaffecter_juste_apres_une_ecriture_de_la_source(self):
        """Another program writes A (a setting, and LEROY's own card) just before the click on "Réaffecter...":
        the move is whole, LEROY in B alone with her card as A now holds it, and no box tells of a half move."""
        self.reaffecter_pendant_une_ecriture(pendant_la_question=False)

    def test_reaffecter_quand_la_source_change_pendant_la_question(self):
        """The same write while the question is open: A's tab cannot read it before Valider."""
        self.reaffecter_pendant_une_ecriture(pendant_la_question=True)

    def reaffecter_pendant_une_ecriture(self, pendant_la_question):
        b = self.bureau
        self.importer()
        reaffecter = self.ouvrir_la_vue()
        qovi = self.qovi
        jusqu_a(lambda: any("/ 4 lignes" in t for t in qovi.textes("^Qovi")), message="les quatre lignes de la vue",
                bureau=b, nom="vue")
        self.identifier_leroy()

        def ecrire_a():
            with sqlite3.connect(os.path.join(self.dossier, "A.dade")) as base:
                base.execute("UPDATE JOUEUR SET Elo = 1999 WHERE Nom = 'LEROY'")
                if not base.execute("UPDATE INFO SET [Value] = 'Vannes' WHERE Variable = 'Lieu'").rowcount:
                    base.execute("INSERT INTO INFO (Variable, [Value]) VALUES ('Lieu', 'Vannes')")
            base.close()

        if not pendant_la_question:
            ecrire_a()
        genre, question = self.reponse(reaffecter)
        self.assertEqual(genre, "question", " ".join(qovi.textes("^Qovi")))
        if pendant_la_question:
            ecrire_a()
        self.assertTrue(any("A → B : 1 joueur(s) : LEROY Anne" in t for t in pilote.textes(question)),
                        pilote.textes(question))
        b.cliquer_element(jusqu_a(lambda: pilote.bouton(question, "Valider"), message="Valider", bureau=b,
                                  nom="valider"))

        def refus():
            app = qovi.app()
            for f in (app.get_child_at_index(k) for k in range(app.get_child_count())):
                if f is not None and pilote.visible(f) and any("Non transférés" in t for t in pilote.textes(f)):
                    return pilote.textes(f)
            return None

        # A refusal box ends the wait at once: a whole move makes none.
        jusqu_a(lambda: refus() or ("LEROY" in self.noms("B") and "LEROY" not in self.noms("A")),
                message="LEROY dans B seulement", bureau=b, nom="transfere")
        self.assertIsNone(refus())
        self.assertEqual(self.noms("B"), ["MOREAU", "PETIT", "LEROY"])
        self.assertEqual(pilote.sqlite(os.path.join(self.dossier, "B.dade"),
                                       "SELECT NrFFE, Elo FROM JOUEUR WHERE Nom = 'LEROY'"), [("A12345", 1999)])

    @unittest.skipUnless(suite_concurrence.ARRET_FSYNC, "l'outil qui arrête un programme dans un fsync")
    def test_reaffecter_tue_apres_l_ecriture_de_b(self):
        """"Réaffecter..." killed -9 right after B's commit (at B's journal line): the next start on A says
        LEROY is in both tournaments and finishes the move when asked."""
        self.reaffecter_tue("B_resultats.log ecriture")

    @unittest.skipUnless(suite_concurrence.ARRET_FSYNC, "l'outil qui arrête un programme dans un fsync")
    def test_reaffecter_tue_dans_le_retrait_de_a(self):
        """The same killed inside A's removal, B's card already committed."""
        self.reaffecter_tue("A.dade-journal")

    @unittest.skipUnless(suite_concurrence.ARRET_FSYNC, "l'outil qui arrête un programme dans un fsync")
    def test_reaffecter_tue_apres_l_ecriture_de_b_puis_dossier_deplace(self):
        """Killed right after B's commit, then the event's folder moved before the next start: B is found in
        the folder where it now lies, and the move finished there."""
        def deplacer():
            ailleurs = self.dossier + "_deplace"
            os.rename(self.dossier, ailleurs)
            self.dossier = ailleurs
        self.reaffecter_tue("B_resultats.log ecriture", apres_l_arret=deplacer)

    @unittest.skipUnless(suite_concurrence.ARRET_FSYNC, "l'outil qui arrête un programme dans un fsync")
    def test_reaffecter_tue_de_nouveau_pendant_la_boite(self):
        """Killed right after B's commit, then killed again while the next start's box asks: the start after
        asks again."""
        def tuer_pendant_la_boite():
            self.qovi = Programme(self.bureau, QOVI, os.path.join(self.dossier, "A.dade"))
            self.boite("LEROY Anne est inscrit dans « Open A » et dans « Open B »")
            self.bureau.capturer("transfert_boite_avant_second_arret")
            self.qovi.processus.send_signal(signal.SIGKILL)
            pilote.attendre_fin(self.qovi.processus, "de qovi tué pendant la boîte")
        self.reaffecter_tue("B_resultats.log ecriture", apres_l_arret=tuer_pendant_la_boite)

    @unittest.skipUnless(suite_concurrence.ARRET_FSYNC, "l'outil qui arrête un programme dans un fsync")
    def test_reaffecter_tue_dans_le_commit_de_b(self):
        """Killed inside B's commit: the next start on A says the move did not land, LEROY stays in A, and the
        log gives that reason, not a read-only file."""
        b = self.bureau
        self.arreter_dans_le_transfert("B.dade-journal")
        self.qovi = Programme(b, QOVI, os.path.join(self.dossier, "A.dade"))
        dit = ("Transfert de LEROY Anne vers « Open B » interrompu pendant l'écriture de « Open B » : reste dans "
               "« Open A » seulement")
        jusqu_a(lambda: any(dit in t for t in self.qovi.textes("^Qovi")), message="la coupure dite au lancement",
                bureau=b, nom="dite")
        b.capturer("transfert_coupe_dans_b")
        note = os.path.join(self.dossier, "out", "A_transfert.json")
        jusqu_a(lambda: not os.path.exists(note), message="la note du transfert retirée", bureau=b, nom="note")
        self.assertIn("LEROY", self.noms("A"))
        # B as SQLite leaves it once it has undone the cut write, as its next opening does.
        with sqlite3.connect(os.path.join(self.dossier, "B.dade")) as base:
            self.assertEqual(base.execute("SELECT COUNT(*) FROM JOUEUR WHERE Nom = 'LEROY'").fetchone()[0], 0)
        base.close()
        # The first run's lines are in qovi's own file; the second's may go to the viewer it starts, which
        # keeps them in a file of its own and may write them after the box shows.
        def textes_des_journaux():
            textes = []
            for chemin in glob.glob(os.path.join(b.env["APPDATA"], "brisquel", "logs", "qovi*.log")):
                with open(chemin, encoding="utf-8", errors="replace") as f:
                    textes.append(f.read())
            return textes
        raison = "LEROY Anne : transfert interrompu dans l'écriture de"
        jusqu_a(lambda: any(raison in t for t in textes_des_journaux()), message="la raison dans le journal",
                bureau=b, nom="raison")
        self.assertFalse([t for t in textes_des_journaux() if "Fichier en lecture seule" in t])

    def arreter_dans_le_transfert(self, motif):
        """"Réaffecter..." validated, the program stopped at `motif` (see `arretable`) and killed -9."""
        b = self.bureau
        _, armer, arrete = suite_concurrence.Concurrence.arretable(self, self.importer)
        reaffecter = self.ouvrir_la_vue()
        jusqu_a(lambda: any("/ 4 lignes" in t for t in self.qovi.textes("^Qovi")),
                message="les quatre lignes de la vue", bureau=b, nom="vue")
        self.identifier_leroy(relus=True)
        genre, question = self.reponse(reaffecter)
        self.assertEqual(genre, "question", " ".join(self.qovi.textes("^Qovi")))
        armer(motif)
        b.cliquer_element(jusqu_a(lambda: pilote.bouton(question, "Valider"), message="Valider", bureau=b,
                                  nom="valider"))
        jusqu_a(arrete, message="qovi arrêté entre ses deux écritures", bureau=b, nom="arret")
        self.qovi.processus.send_signal(signal.SIGKILL)
        pilote.attendre_fin(self.qovi.processus, "de qovi tué")

    def reaffecter_tue(self, motif, apres_l_arret=lambda: None):
        b = self.bureau
        self.arreter_dans_le_transfert(motif)
        # A is read once the next start has settled what the kill left beside it.
        self.assertIn("LEROY", self.noms("B"))
        apres_l_arret()

        self.qovi = Programme(b, QOVI, os.path.join(self.dossier, "A.dade"))
        boite = self.boite("LEROY Anne est inscrit dans « Open A » et dans « Open B »")
        b.capturer("transfert_interrompu")
        self.assertTrue(any("a été interrompu entre ses deux écritures" in t for t in pilote.textes(boite)),
                        pilote.textes(boite))
        self.assertIn("LEROY", self.noms("A"))
        b.cliquer_element(pilote.bouton(boite, "Terminer le transfert"))
        jusqu_a(lambda: "LEROY" not in self.noms("A"), message="LEROY retirée de A", bureau=b, nom="fini")
        self.assertEqual(self.noms("B"), ["MOREAU", "PETIT", "LEROY"])

    def identifier_leroy(self, relus=False):
        """Another program identifies LEROY (a licence: only identified players are reassigned) in the
        waiting file and in A's file, and asks for B by its own name, spaced and in capitals. With `relus`,
        each file is written once the tab of the one before has read it, and A's tab has read its own."""
        attente = glob.glob(os.path.join(self.dossier, "*_attente.dade"))
        self.assertEqual(len(attente), 1, attente)
        for chemin, ecriture in (
                (attente[0], "UPDATE QOVI_INSCRIPTION SET Souhait = 'OPEN  b ', Confiance = 'manuel', "
                             "NrFFE = 'A12345' WHERE Nom = 'LEROY'"),
                (os.path.join(self.dossier, "A.dade"), "UPDATE JOUEUR SET NrFFE = 'A12345' WHERE Nom = 'LEROY'")):
            avant = pilote.relectures(self.bureau, chemin)
            with sqlite3.connect(chemin) as base:
                self.assertEqual(base.execute(ecriture).rowcount, 1, chemin)
            base.close()
            if relus:
                jusqu_a(lambda: pilote.relectures(self.bureau, chemin) > avant,
                        message="l'onglet de %s relu" % os.path.basename(chemin), bureau=self.bureau, nom="relu")

    def ouvrir_la_vue(self):
        """The event opened and its players view shown; gives its "Réaffecter..." button."""
        b, qovi = self.bureau, self.qovi
        qovi.menu("Événement", "Ouvrir un événement...")
        qovi.choisir_fichier(os.path.join(self.dossier, "event.xni"))
        jusqu_a(lambda: pilote.bouton(qovi.app(), "Recharger"), message="la page de l'événement", bureau=b,
                nom="evenement")
        qovi.menu("Événement", "Joueurs de l'événement")
        return jusqu_a(lambda: pilote.bouton(qovi.app(), "Réaffecter..."), message="Réaffecter...", bureau=b,
                       nom="reaffecter")

    def bandeau(self):
        return next(pilote.trouver(self.qovi.fenetre("^Qovi"), motif="aucun joueur à changer de tournoi"), None)

    def reponse(self, reaffecter):
        """"Réaffecter..." clicked and its answer: ("question", the window that says who stays), or
        ("bandeau", None)."""
        def vue():
            app = self.qovi.app()
            for k in range(app.get_child_count()):
                f = app.get_child_at_index(k)
                if f is not None and pilote.visible(f) and any(
                        "Un joueur déjà apparié reste dans son tournoi" in t for t in pilote.textes(f)):
                    return "question", f
            return ("bandeau", None) if self.bandeau() else None
        return self.bureau.cliquer_jusqu_a(lambda: reaffecter, vue, "la réponse de Réaffecter...", nom="reponse")

    def valider(self, question):
        """The question names LEROY's move alone; once validated she is in B."""
        b = self.bureau
        self.assertTrue(any("A → B : 1 joueur(s) : LEROY Anne" in t for t in pilote.textes(question)),
                        pilote.textes(question))
        b.capturer("reaffectation")
        b.cliquer_element(jusqu_a(lambda: pilote.bouton(question, "Valider"), message="Valider", bureau=b,
                                  nom="valider"))
        # Two writes: into B, then out of A.
        jusqu_a(lambda: "LEROY" in self.noms("B") and "LEROY" not in self.noms("A"),
                message="LEROY passée de A à B", bureau=b, nom="deplace")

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
