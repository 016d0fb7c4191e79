import sqlite3
import unittest

from .outils import MOT_DE_PASSE, AvecServeur, journal_des_saisies, resultat_en_base

RESERVE = "Réservé à l'arbitre. / Arbiter only."
INCORRECTE = "Demande incorrecte. / Bad request."


class Saisies(AvecServeur, unittest.TestCase):
    def poster(self, a, corps, chemin="/api/resultat", **k):
        return a.post(chemin, corps, **k)

    def test_resultat_par_un_joueur(self):
        a = self.appareil("Table 1")
        r = self.poster(a, {"tag": "A", "ronde": 1, "table": 1, "blanc": 2, "noir": 3, "res": "1-0"})
        self.assertEqual(r.statut, 200, r.corps)
        self.assertEqual(r.json(), {"ok": True, "res": "1-0"})
        self.assertEqual(resultat_en_base(self.fichier, 2), 3)
        self.assertEqual(resultat_en_base(self.fichier, 3), 1)
        # The device is named by its public tag: its id is a referee's credential.
        self.assertRegex(self.serveur.journal("Table 1 (p-"), r"Table 1 \(p-[0-9a-f]{16}\)")
        self.assertNotIn(a.cookie, self.serveur.journal())
        self.assertEqual(len(journal_des_saisies(self.fichier)), 1)
        self.assertNotIn(a.cookie, "".join(journal_des_saisies(self.fichier)))
        again = self.poster(a, {"tag": "A", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"})
        self.assertEqual(again.statut, 200, again.corps)
        self.assertEqual(resultat_en_base(self.fichier, 2), 3)
        self.assertEqual(len(journal_des_saisies(self.fichier)), 1, "a repeated entry is written once")

    def test_refus_bilingues(self):
        a = self.appareil()
        cas = [
            ({"tag": "A", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-F"}, 409, RESERVE),
            ({"tag": "A", "ronde": 1, "blanc": 2, "noir": 3, "res": "2-0"}, 409,
             "Résultat inconnu : 2-0. / Unknown result: 2-0."),
            ({"tag": "A", "ronde": "1.5", "blanc": 2, "noir": 3, "res": "1-0"}, 409, INCORRECTE),
            ({"tag": "A", "ronde": 1, "blanc": 2, "noir": 3}, 409, INCORRECTE),
            ({"tag": "A", "ronde": 1, "blanc": 99999999999, "noir": 3, "res": "1-0"}, 409, INCORRECTE),
            ({"tag": "Z", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"}, 409,
             "Tournoi inconnu : Z. / Unknown tournament: Z."),
        ]
        for corps, statut, texte in cas:
            r = self.poster(a, corps)
            self.assertEqual(r.statut, statut, corps)
            self.assertEqual(r.json()["erreur"], texte, corps)
        for corps in (b"", b"[1]", b"{oops"):
            r = self.poster(a, corps)
            self.assertEqual((r.statut, r.json()["erreur"]), (409, INCORRECTE))
        self.assertEqual(resultat_en_base(self.fichier, 2), 0)

    def test_ecritures_d_ailleurs_refusees(self):
        a = self.appareil()
        corps = {"tag": "A", "ronde": 1, "blanc": 2, "noir": 3, "res": "1-0"}
        self.assertEqual(self.poster(a, corps, entetes={"Content-Type": "text/plain"}).statut, 403)
        self.assertEqual(self.poster(a, corps, entetes={"Origin": "http://mechant.example"}).statut, 403)
        self.assertEqual(self.poster(a, corps, entetes={"Origin": "http://127.0.0.1:%d" % self.serveur.port}).statut, 200)
        self.assertIsNone(self.poster(a, corps).entete("Access-Control-Allow-Origin"))

    def test_corps_qu_aucune_page_n_envoie(self):
        """Bodies no page sends are refused before anything is written, on every write route: each row a
        route and a body that differs from its route's control by one thing."""
        a = self.appareil("Arbitre")
        self.assertEqual(a.post("/api/connexion", {"mot_de_passe": MOT_DE_PASSE}).statut, 200)
        resultat = '"ronde": 1, "table": 1, "blanc": 2, "noir": 3, "res": "1-0"'
        cas = [
            ("/api/resultat", '\ufeff{"tag": "A", %s}' % resultat),
            ("/api/resultat", '{"tag": "A", "ronde": 1.5, "table": 1, "blanc": 2, "noir": 3, "res": "1-0"}'),
            ("/api/resultat", '{"tag": "A", "ronde": "1", "table": 1, "blanc": 2, "noir": 3, "res": "1-0"}'),
            ("/api/resultat", '{"tag": "A", "ronde": 1, "table": 1, "blanc": "2", "noir": 3, "res": "1-0"}'),
            ("/api/resultat", '{"tag": "A", "ronde": 1, "table": "1", "blanc": 2, "noir": 3, "res": "1-0"}'),
            # The last key would win: another tournament's tag turned into this one's board.
            ("/api/resultat", '{"tag": "Z", %s, "tag": "A"}' % resultat),
            ("/api/resultat", '{"tag": "A", %s, "res": "0-1"}' % resultat),
            ("/api/permuter", '{"tag": "A", "ronde": 1.0, "table": 1, "blanc": 2, "noir": 3}'),
            ("/api/absence", '{"tag": "A", "ref": 2, "ronde": "2", "statut": "absent"}'),
            ("/api/absence", '{"tag": "A", "ref": 2.5, "ronde": 2, "statut": "absent"}'),
            ("/api/pointage", '{"tag": "A", "ref": "2", "pointe": true}'),
            ("/api/pointage", '\ufeff{"tag": "A", "ref": 2, "pointe": true}'),
            ("/api/commentaire", '{"tag": "A", "ref": 2, "commentaire": "x", "commentaire": "y"}'),
            # A number is a JSON integer, a flag a boolean, a text a string, the table the pairing's.
            ("/api/resultat", '{"tag": "A", "ronde": true, "table": 1, "blanc": 2, "noir": 3, "res": "1-0"}'),
            ("/api/resultat", '{"tag": "A", "ronde": 1, "table": true, "blanc": 2, "noir": 3, "res": "1-0"}'),
            ("/api/resultat", '{"tag": "A", "ronde": 1, "table": 2, "blanc": 2, "noir": 3, "res": "1-0"}'),
            ("/api/resultat", '{"tag": "A", "ronde": 1, "table": 99, "blanc": 2, "noir": 3, "res": "1-0"}'),
            ("/api/resultat", '{"tag": ["A"], %s}' % resultat),
            ("/api/permuter", '{"tag": "A", "ronde": true, "table": 1, "blanc": 2, "noir": 3}'),
            ("/api/permuter", '{"tag": "A", "ronde": 1, "table": 7, "blanc": 2, "noir": 3}'),
            ("/api/absence", '{"tag": "A", "ref": true, "ronde": 2, "statut": "absent"}'),
            ("/api/pointage", '{"tag": "A", "ref": 2, "pointe": "false"}'),
            ("/api/pointage", '{"tag": "A", "ref": 2, "pointe": "non"}'),
            ("/api/pointage", '{"tag": "A", "ref": 2, "pointe": [0]}'),
            ("/api/pointage", '{"tag": "A", "ref": 2, "pointe": 2}'),
            ("/api/pointage", '{"tag": "A", "ref": 2, "pointe": 1.5}'),
            ("/api/commentaire", '{"tag": "A", "ref": 2, "commentaire": {"a": 1}}'),
            ("/api/commentaire", '{"tag": "A", "ref": 2, "commentaire": 12345}'),
            ("/api/commentaire", '{"tag": "A", "ref": 2, "commentaire": true}'),
            # No round, or a tag that only reads as this one's.
            ("/api/absence", '{"tag": "A", "ref": 2, "ronde": -1, "statut": "absent"}'),
            ("/api/absence", '{"tag": "A", "ref": 2, "ronde": null, "statut": "absent"}'),
            ("/api/pointage", '{"tag": "A\\u0000", "ref": 2, "pointe": true}'),
            ("/api/resultat", '{"tag": "A\\u001b", %s}' % resultat),
            ("/api/permuter", '{"tag": "A\\u0000", "ronde": 1, "table": 1, "blanc": 2, "noir": 3}'),
            ("/api/absence", '{"tag": "A\\u0001", "ref": 2, "ronde": 2, "statut": "absent"}'),
            ("/api/commentaire", '{"tag": "A\\u0000", "ref": 2, "commentaire": "y"}'),
            # C1 controls and the line separator, as C0 ones.
            ("/api/permuter", '{"tag": "A\\u0085", "ronde": 1, "table": 1, "blanc": 2, "noir": 3}'),
            ("/api/absence", '{"tag": "A\\u009f", "ref": 2, "ronde": 2, "statut": "absent"}'),
            ("/api/commentaire", '{"tag": "A\\u2028", "ref": 2, "commentaire": "y"}'),
            ("/api/resultat", '{"tag": "A\\u0085", %s}' % resultat),
        ]

        def joueurs():
            with sqlite3.connect(self.fichier) as base:
                return base.execute("SELECT * FROM JOUEUR ORDER BY Ref").fetchall()

        avant = joueurs()
        for route, corps in cas:
            with self.subTest(route=route, corps=corps):
                r = self.poster(a, corps.encode("utf-8"), chemin=route)
                self.assertEqual((r.statut, r.json()["erreur"]), (409, INCORRECTE), r.corps)
        self.assertEqual(joueurs(), avant)
        self.assertEqual(journal_des_saisies(self.fichier), [])
        # The controls: the same bodies as a page sends them are written.
        controles = [
            ("/api/resultat", '{"tag": "A", %s}' % resultat),
            ("/api/absence", '{"tag": "A", "ref": 2, "ronde": 2, "statut": "absent"}'),
            ("/api/pointage", '{"tag": "A", "ref": 2, "pointe": true}'),
            ("/api/commentaire", '{"tag": "A", "ref": 2, "commentaire": "y"}'),
            ("/api/permuter", '{"tag": "A", "ronde": 1, "table": 1, "blanc": 2, "noir": 3}'),
        ]
        for route, corps in controles:
            with self.subTest(controle=route):
                r = self.poster(a, corps.encode("utf-8"), chemin=route)
                self.assertEqual(r.statut, 200, r.corps)
        self.assertEqual(len(journal_des_saisies(self.fichier)), len(controles))

    def test_commentaire_aux_separateurs_unicode_journalise_tel_quel(self):
        """The line separators other than CR and LF end no journal line: a comment holding them is journaled
        on one line as it is stored, so that a replay gives it back."""
        a = self.appareil("Arbitre")
        self.assertEqual(a.post("/api/connexion", {"mot_de_passe": MOT_DE_PASSE}).statut, 200)
        commentaire = "vu\u0085à\u2028la\u2029table"
        r = self.poster(a, {"tag": "A", "ref": 2, "commentaire": commentaire}, chemin="/api/commentaire")
        self.assertEqual(r.statut, 200, r.corps)
        with sqlite3.connect(self.fichier) as base:
            stocke = base.execute("SELECT Commentaire FROM JOUEUR WHERE Ref = 2").fetchone()[0]
        self.assertEqual(stocke, commentaire)
        lignes = journal_des_saisies(self.fichier)
        self.assertEqual(len(lignes), 1, lignes)
        champs = lignes[0].split("\t")
        self.assertEqual(len(champs), 10, champs)
        self.assertEqual((champs[2], champs[8]), ("commentaire", commentaire))
        self.assertTrue(champs[9].endswith("« %s »" % commentaire), champs[9])

    def test_tag_que_ce_pc_ne_sert_pas(self):
        """A logged-in referee's write or card for a tournament this PC does not serve is told so, as a
        result is, not that his login is gone; a tag with a C1 control or a line separator is malformed,
        on the card too. Beside the control: the card of a tournament served."""
        a = self.appareil("Arbitre")
        self.assertEqual(a.post("/api/connexion", {"mot_de_passe": MOT_DE_PASSE}).statut, 200)
        inconnu = "Tournoi inconnu : Z. / Unknown tournament: Z."
        cas = [
            ("/api/resultat", {"tag": "Z", "ronde": 1, "table": 1, "blanc": 2, "noir": 3, "res": "1-0"}, inconnu),
            ("/api/permuter", {"tag": "Z", "ronde": 1, "table": 1, "blanc": 2, "noir": 3}, inconnu),
            ("/api/absence", {"tag": "Z", "ref": 2, "ronde": 2, "statut": "absent"}, inconnu),
            ("/api/commentaire", {"tag": "Z", "ref": 2, "commentaire": "y"}, inconnu),
            ("/api/joueur/Z/2", None, inconnu),
            ("/api/joueur/A%C2%85/2", None, INCORRECTE),
            ("/api/joueur/A%C2%9F/2", None, INCORRECTE),
            ("/api/joueur/A%E2%80%A8/2", None, INCORRECTE),
        ]
        for route, corps, erreur in cas:
            with self.subTest(route=route):
                r = a.get(route) if corps is None else a.post(route, corps)
                self.assertEqual((r.statut, r.json()["erreur"]), (409, erreur), r.corps)
        self.assertEqual(journal_des_saisies(self.fichier), [])
        self.assertEqual(a.get("/api/joueur/A/2").statut, 200)

    def test_pointage_d_un_joueur_retire_de_toutes_les_rondes(self):
        """A check-in posted just after the arbiter withdrew players from every round left ("Forfait général
        des non pointés" writes a forfeit in each) is refused with that reason; one who still has a round to
        play is checked in, and a withdrawn player's mark may still be cleared. Rows: (Ref, the rounds the
        desk wrote as Cl/Res from round 1, Pointe before, the mark posted, refused)."""
        forfaits = [("F", 0)] * 7
        cas = [
            (20, forfaits, 0, True, True),
            (4, [("B", 4)] + forfaits[1:], 0, True, True),  # round 1 lost by forfeit, then withdrawn
            (21, [("F", 0)], 0, True, False),  # absent in round 1 only
            (6, [("B", 0)] + forfaits[1:], 0, True, False),  # round 1 still to play
            (22, forfaits, 1, False, False),
        ]
        with sqlite3.connect(self.fichier) as base:
            for ref, rondes, pointe, _, _ in cas:
                if ref >= 20:
                    base.execute("INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo) VALUES (?, ?, 'Prénom', 1500)",
                                 (ref, "JOUEUR%03d" % ref))
                base.execute("UPDATE JOUEUR SET Pointe = ? WHERE Ref = ?", (pointe, ref))
                for r, (cl, res) in enumerate(rondes, 1):
                    if cl == "F":
                        base.execute("UPDATE JOUEUR SET Rd%02dCl = 'F', Rd%02dAdv = NULL, Rd%02dRes = ? WHERE Ref = ?"
                                     % (r, r, r), (res, ref))
                    else:
                        base.execute("UPDATE JOUEUR SET Rd%02dRes = ? WHERE Ref = ?" % r, (res, ref))
            base.execute("UPDATE JOUEUR SET Rd01Res = 6 WHERE Ref = 5")  # 4's opponent wins by forfeit
        a = self.appareil("Table 2")
        for ref, _, pointe, poste, refuse in cas:
            with self.subTest(ref=ref):
                r = self.poster(a, {"tag": "A", "ref": ref, "pointe": poste}, chemin="/api/pointage")
                with sqlite3.connect(self.fichier) as base:
                    marque = base.execute("SELECT Pointe FROM JOUEUR WHERE Ref = ?", (ref,)).fetchone()[0]
                if refuse:
                    self.assertEqual(r.statut, 409, r.corps)
                    self.assertEqual(
                        r.json()["erreur"],
                        "JOUEUR%03d Prénom est retiré du tournoi (forfait à toutes les rondes restantes) : pointage "
                        "refusé. / JOUEUR%03d Prénom is withdrawn from the tournament (forfeit in every remaining "
                        "round): check-in refused." % (ref, ref))
                    self.assertEqual(marque, pointe)
                else:
                    self.assertEqual(r.statut, 200, r.corps)
                    self.assertEqual(r.json(), {"ok": True, "pointe": poste})
                    self.assertEqual(bool(marque), poste)
        self.assertEqual(len(journal_des_saisies(self.fichier)), 3, journal_des_saisies(self.fichier))
