"""A round robin of six as the arbiter runs it, through the programs as built: every round paired at once,
the phones enter through the companion the round being played (not the last one paired), and a player who
withdraws at the desk loses his games left by forfeit, his opponents winning them."""

import os
import shutil
import tempfile
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
QOVIWEB = os.environ.get("QOVIWEB_PROGRAMME", "")

# The five rounds of six players by Berger number: (White, Black) by board.
BERGER = [((1, 6), (2, 5), (3, 4)), ((6, 4), (5, 3), (1, 2)), ((2, 6), (3, 1), (4, 5)),
          ((6, 5), (1, 4), (2, 3)), ((3, 6), (4, 2), (5, 1))]
NOMS = ["ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT"]
CHANGEE = "La ronde a changé : la page est mise à jour. / The round has changed: the page is being updated."


def ref(numero):
    """Berger number n is the player of Ref n + 1 (Ref 1 is the bye)."""
    return numero + 1


def toutes_rondes(fichier):
    """The tournament of the event made a round robin of six, its five rounds paired, rounds 1 and 2
    drawn, the desk on round 3."""
    import sqlite3

    with sqlite3.connect(fichier) as base:
        base.execute("DELETE FROM JOUEUR WHERE Ref > 1")
        for variable, valeur in (("NbrRondes", "5"), ("Genre", "ToutesRondes"), ("RondeActive", "3")):
            if base.execute("UPDATE INFO SET [Value]=? WHERE Variable=?", (valeur, variable)).rowcount == 0:
                base.execute("INSERT INTO INFO (Variable, [Value]) VALUES (?, ?)", (variable, valeur))
        for n, nom in enumerate(NOMS, 1):
            colonnes, valeurs = ["Ref", "Nom", "Prenom", "Elo"], [ref(n), nom, "Prénom", 2100 - 10 * n]
            for r, tables in enumerate(BERGER, 1):
                blanc, noir = next(t for t in tables if n in t)
                colonnes += ["Rd%02dCl" % r, "Rd%02dAdv" % r, "Rd%02dRes" % r]
                valeurs += ["B" if n == blanc else "N", ref(noir if n == blanc else blanc), 2 if r <= 2 else 0]
            base.execute("INSERT INTO JOUEUR (%s) VALUES (%s)" % (", ".join(colonnes), ", ".join("?" * len(valeurs))),
                         valeurs)


@unittest.skipUnless(QOVI and QOVIWEB and os.environ.get("QOVI_MODELE_VIERGE"), "qovi, qoviweb, le tournoi vierge")
class ToutesRondesAvecTelephones(unittest.TestCase):
    def setUp(self):
        from boite_noire.outils import Serveur, creer_evenement

        self.bureau = Bureau("qovi_toutes_rondes").__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)
        self.evenement, self.fichier = creer_evenement(os.path.join(self.bureau.dossier, "ev"), 0)
        toutes_rondes(self.fichier)
        appdata = tempfile.mkdtemp(prefix="qoviweb_rr_")
        self.addCleanup(shutil.rmtree, appdata, True)
        self.serveur = Serveur(self.evenement, appdata)
        self.addCleanup(self.serveur.arreter)

    def res(self, numero, ronde):
        return pilote.sqlite(self.fichier, "SELECT Rd%02dRes FROM JOUEUR WHERE Ref = ?" % ronde, ref(numero))[0][0]

    def poster(self, telephone, ronde, table):
        blanc, noir = BERGER[ronde - 1][table - 1]
        return telephone.post("/api/resultat", {"tag": "A", "ronde": ronde, "table": table, "blanc": ref(blanc),
                                                "noir": ref(noir), "res": "1-0"})

    def en_cours(self, telephone):
        r = telephone.get("/api/ronde/A")
        self.assertEqual(r.statut, 200, r.corps)
        return r.json()["info"]["en_cours"]

    def test_retrait_et_resultats_des_telephones(self):
        from boite_noire.outils import Appareil

        b = self.bureau
        telephone = Appareil(self.serveur.port, "Table 1")
        self.assertEqual(self.en_cours(telephone), 3, "la ronde jouée, pas la dernière appariée")

        # Only the round being played is entered from a phone.
        for ronde, attendu in ((3, None), (5, CHANGEE), (2, CHANGEE)):
            r = self.poster(telephone, ronde, 1)
            if attendu is None:
                self.assertEqual((r.statut, r.json()), (200, {"ok": True, "res": "1-0"}), ronde)
            else:
                self.assertEqual((r.statut, r.json()["erreur"]), (409, attendu), ronde)
        self.assertEqual((self.res(2, 3), self.res(6, 3)), (3, 1))
        self.assertEqual(self.res(3, 5), 0)
        self.assertEqual(self.res(6, 2), 2)

        # ALPHA withdraws at the desk after round 2: Joueurs page, his line found, key F, the question.
        qovi = Programme(b, QOVI, self.fichier)
        principale = b.attendre_fenetre(r"^Qovi(?! - Reprendre)")
        b.dimensionner(principale)
        page = jusqu_a(lambda: next(pilote.trouver(qovi.app(), roles=("page tab",), nom_exact="Joueurs"), None),
                       30, message="l'onglet du tournoi", bureau=b, nom="onglet")
        b.cliquer_element(page)
        jusqu_a(lambda: pilote.selectionne(page), message="la page Joueurs", bureau=b, nom="joueurs")
        b.chercher("ALPHA")
        b.touches("f")
        boite = pilote.fenetre_montrant(qovi, "3 parties déjà appariées deviennent forfait", b)
        b.capturer("toutes_rondes_question_forfait_general")
        b.cliquer_element(pilote.bouton(boite, "OK") or pilote.bouton(boite, "Valider"))
        jusqu_a(lambda: [self.res(1, r) for r in (3, 4, 5)] == [4, 4, 4], 20, message="les forfaits écrits",
                bureau=b, nom="forfaits")
        self.assertEqual([self.res(3, 3), self.res(4, 4), self.res(5, 5)], [6, 6, 6], "ses adversaires gagnent")
        self.assertEqual(self.res(1, 2), 2, "les rondes jouées restent")
        b.capturer("toutes_rondes_forfait_general_ecrit")

        # The last game of round 3 from a phone: the round is complete, the devices move to round 4.
        self.assertEqual(self.en_cours(telephone), 3)
        r = self.poster(telephone, 3, 3)
        self.assertEqual(r.statut, 200, r.corps)
        jusqu_a(lambda: self.en_cours(telephone) == 4, 10, message="la ronde 4 aux téléphones", bureau=b,
                nom="ronde4")
        self.assertEqual(self.poster(telephone, 4, 1).statut, 200)


if __name__ == "__main__":
    unittest.main()
