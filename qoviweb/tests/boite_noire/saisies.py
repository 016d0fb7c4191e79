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
