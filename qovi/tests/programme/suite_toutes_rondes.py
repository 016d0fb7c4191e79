"""A round robin of six as the arbiter runs it, through the programs as built: every round paired at once,
the phones enter through the companion the round being played (not the last one paired), and a player who
withdraws at the desk loses his games left by forfeit, his opponents winning them."""

import os
import shutil
import tempfile
import time
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
QOVIWEB = os.environ.get("QOVIWEB_PROGRAMME", "")

# The five rounds of six players by Berger number: (White, Black) by board.
BERGER = [((1, 6), (2, 5), (3, 4)), ((6, 4), (5, 3), (1, 2)), ((2, 6), (3, 1), (4, 5)),
          ((6, 5), (1, 4), (2, 3)), ((3, 6), (4, 2), (5, 1))]
NOMS = ["ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT"]


def seule(ronde):
    """The refusal of an entry for any round but the one the phones enter."""
    return ("Seule la ronde %d se saisit sur les téléphones ; voyez l'arbitre. / Only round %d is entered on "
            "phones; see the arbiter." % (ronde, ronde))


CHANGEE = seule(3)
BOUTONS = ("push button", "toggle button")


def clavier_sur_la_liste(test, b, app):
    """The keyboard on the list the search selected in, in no field and not in the tool bar, and still there a
    moment later: the card shown may take it after its name is in."""
    fin, vu = time.monotonic() + pilote.COURT, False
    while not vu or time.monotonic() < fin:
        element, barre = jusqu_a(lambda: pilote.au_clavier(app), message="un élément a le clavier", bureau=b,
                                 nom="clavier")
        if not vu:
            b.capturer("clavier_apres_recherche")
        vu = True
        test.assertFalse(barre or pilote.role(element) in pilote.CHAMPS,
                         "le clavier dans « %s » (%s), pas sur la liste"
                         % (pilote.nom(element) or pilote.texte(element), pilote.role(element)))
        time.sleep(0.2)


def ref(numero):
    """Berger number n is the player of Ref n + 1 (Ref 1 is the bye)."""
    return numero + 1


def tables_de(ronde):
    """The boards of a round of the schedule; the second cycle plays the first with colours reversed."""
    tables = BERGER[(ronde - 1) % len(BERGER)]
    return tables if (ronde - 1) // len(BERGER) % 2 == 0 else tuple((n, b) for b, n in tables)


def toutes_rondes(fichier, completes=2, saisies=(), cycles=1, active=3):
    """The tournament of the event made a round robin of six, every round paired (`cycles` times the
    five), rounds 1 to `completes` drawn and the boards `saisies` ((round, board), from 1) of later rounds
    drawn too, the desk on round `active`."""
    import sqlite3

    rondes = cycles * len(BERGER)
    with sqlite3.connect(fichier) as base:
        base.execute("DELETE FROM JOUEUR WHERE Ref > 1")
        for variable, valeur in (("NbrRondes", str(rondes)), ("Genre", "ToutesRondes"), ("RondeActive", str(active))):
            if base.execute("UPDATE INFO SET [Value]=? WHERE Variable=?", (valeur, variable)).rowcount == 0:
                base.execute("INSERT INTO INFO (Variable, [Value]) VALUES (?, ?)", (variable, valeur))
        for n, nom in enumerate(NOMS, 1):
            colonnes, valeurs = ["Ref", "Nom", "Prenom", "Elo"], [ref(n), nom, "Prénom", 2100 - 10 * n]
            for r in range(1, rondes + 1):
                table, (blanc, noir) = next((i, t) for i, t in enumerate(tables_de(r), 1) if n in t)
                saisie = r <= completes or (r, table) in saisies
                colonnes += ["Rd%02dCl" % r, "Rd%02dAdv" % r, "Rd%02dRes" % r]
                valeurs += ["B" if n == blanc else "N", ref(noir if n == blanc else blanc), 2 if saisie else 0]
            base.execute("INSERT INTO JOUEUR (%s) VALUES (%s)" % (", ".join(colonnes), ", ".join("?" * len(valeurs))),
                         valeurs)
    ecrire_ordre_des_tables(fichier, rondes)


def ecrire_ordre_des_tables(fichier, rondes):
    """The boards of every round in the table's order, kept in the side file as the desk's pairing keeps them."""
    import json

    annexe = os.path.splitext(fichier)[0] + ".qovi"
    contenu = {"ATTENTION": "Ne pas modifier ce fichier manuellement", "version": 1}
    if os.path.exists(annexe):
        with open(annexe, encoding="utf-8") as f:
            contenu = json.load(f)
    contenu["ordre_tables"] = {str(r): [[ref(blanc), ref(noir)] for blanc, noir in tables_de(r)]
                               for r in range(1, rondes + 1)}
    with open(annexe, "w", encoding="utf-8") as f:
        json.dump(contenu, f)


class AvecTelephones(unittest.TestCase):
    """The round robin's file, the companion serving it to phones that are real HTTP clients."""

    def demarrer(self, **rondes):
        """The file made by `toutes_rondes` with `rondes`, then the companion started on it."""
        from boite_noire.outils import Serveur, creer_evenement

        self.bureau = Bureau("qovi_toutes_rondes").__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)
        self.evenement, self.fichier = creer_evenement(os.path.join(self.bureau.dossier, "ev"), 0)
        toutes_rondes(self.fichier, **rondes)
        appdata = tempfile.mkdtemp(prefix="qoviweb_rr_")
        self.addCleanup(shutil.rmtree, appdata, True)
        self.serveur = Serveur(self.evenement, appdata)
        self.addCleanup(self.serveur.arreter)

    def ouvrir_qovi(self):
        """qovi on the file, its tab shown; the Rondes page opens on the round after the last complete one."""
        b = self.bureau
        self.qovi = Programme(b, QOVI, self.fichier)
        principale = b.attendre_fenetre(r"^Qovi(?! - Reprendre)")
        b.dimensionner(principale)
        jusqu_a(lambda: pilote.ronde_montree(self.qovi.app()) is not None, 30, message="l'onglet du tournoi",
                bureau=b, nom="onglet")
        return principale

    def res(self, numero, ronde):
        return pilote.sqlite(self.fichier, "SELECT Rd%02dRes FROM JOUEUR WHERE Ref = ?" % ronde, ref(numero))[0][0]

    def poster(self, telephone, ronde, table):
        blanc, noir = tables_de(ronde)[table - 1]
        return telephone.post("/api/resultat", {"tag": "A", "ronde": ronde, "table": table, "blanc": ref(blanc),
                                                "noir": ref(noir), "res": "1-0"})

    def en_cours(self, telephone):
        r = telephone.get("/api/ronde/A")
        self.assertEqual(r.statut, 200, r.corps)
        return r.json()["info"]["en_cours"]


@unittest.skipUnless(QOVI and QOVIWEB and os.environ.get("QOVI_MODELE_VIERGE"), "qovi, qoviweb, le tournoi vierge")
class ToutesRondesAvecTelephones(AvecTelephones):
    def setUp(self):
        self.demarrer()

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
        # The card kept in sight, as at the desk: it loads each player a search selects, the keyboard
        # staying on the list.
        b.cliquer_element(pilote.attendre_element(qovi.app(), "le bouton de la fiche", b, roles=BOUTONS,
                                                  nom_exact="Fiche du joueur sélectionné"))
        for nom in ("BRAVO", "ALPHA"):
            b.chercher(nom)
            jusqu_a(lambda: pilote.texte(pilote.champ_apres(qovi.app(), "Nom :")) == nom,
                    message="la fiche de %s" % nom, bureau=b, nom="fiche")
            clavier_sur_la_liste(self, b, qovi.app())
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


@unittest.skipUnless(QOVI and QOVIWEB and os.environ.get("QOVI_MODELE_VIERGE"), "qovi, qoviweb, le tournoi vierge")
class RondeDesAppareils(AvecTelephones):
    """The round the desk shows is only shown: the phones enter the first round not complete, and move past a
    postponed game only by the arbiter's command that says so."""

    def naviguer(self, bouton, ronde):
        """One click on "<" or ">" of the Rondes page, then the desk's round shown and written."""
        b = self.bureau
        b.cliquer_element(pilote.bouton(self.qovi.app(), bouton))
        jusqu_a(lambda: pilote.ronde_montree(self.qovi.app()) == ronde, message="la ronde %d montrée" % ronde,
                bureau=b, nom="ronde_%d" % ronde)

    def refuse(self, r, ronde):
        self.assertEqual((r.statut, r.json().get("erreur")), (409, seule(ronde)), r.corps)

    def test_regarder_plus_loin(self):
        """Rounds before the one in play entered, one game of it: ">" to look at the next round moves no
        phone; the round in play is still entered, the next one refused. In a double round robin, the page
        the phones open names the round in play."""
        for cycles, en_jeu in ((1, 4), (2, 6)):
            with self.subTest(cycles=cycles):
                try:
                    self.regarder_plus_loin(cycles, en_jeu)
                finally:
                    self.doCleanups()  # each case on a desktop of its own

    def regarder_plus_loin(self, cycles, en_jeu):
        from boite_noire.outils import Appareil

        self.demarrer(completes=en_jeu - 1, saisies=((en_jeu, 1),), cycles=cycles, active=en_jeu)
        telephone = Appareil(self.serveur.port, "Table 2")
        self.ouvrir_qovi()
        self.assertEqual(pilote.ronde_montree(self.qovi.app()), en_jeu)
        self.assertEqual(self.en_cours(telephone), en_jeu)
        self.naviguer(">", en_jeu + 1)
        self.bureau.capturer("bureau_ronde_suivante_%d" % cycles)
        page = telephone.get("/api/ronde/A").json()["info"]
        self.assertEqual((page["ronde"], page["en_cours"], page["nbr_rondes"]), (en_jeu, en_jeu, 5 * cycles),
                         "la page des téléphones : « Ronde %d / %d »" % (en_jeu, 5 * cycles))
        self.refuse(self.poster(telephone, en_jeu + 1, 1), en_jeu)
        blanc, _ = tables_de(en_jeu + 1)[0]
        self.assertEqual(self.res(blanc, en_jeu + 1), 0, "la partie non jouée reste sans résultat")
        r = self.poster(telephone, en_jeu, 2)
        self.assertEqual((r.statut, r.json()), (200, {"ok": True, "res": "1-0"}))
        blanc, _ = tables_de(en_jeu)[1]
        self.assertEqual(self.res(blanc, en_jeu), 3)

    def test_partie_remise(self):
        """Round 3's DELTA-ECHO postponed: looking at round 4 keeps the phones on round 3; the arbiter's
        command on round 4 sends them there; the desk going back to round 2 brings none of them back, and the
        postponed game is never entered from a phone."""
        from boite_noire.outils import Appareil

        self.demarrer(completes=2, saisies=((3, 1), (3, 2)), active=3)
        b = self.bureau
        telephone = Appareil(self.serveur.port, "Table 1")
        principale = self.ouvrir_qovi()
        self.assertEqual(self.en_cours(telephone), 3)
        self.naviguer(">", 4)
        self.assertEqual(self.en_cours(telephone), 3, "regarder la ronde 4 n'est pas y passer")
        self.refuse(self.poster(telephone, 4, 1), 3)

        # The arbiter's command, from the boards' menu of round 4.
        b.activer(principale)
        b.chercher("ALPHA")
        b.touches("shift+F10")
        entree = jusqu_a(lambda: next(pilote.trouver(self.qovi.app(), roles=("menu item",),
                                                     motif=r"^Téléphones : saisir la ronde 4"), None),
                         message="la commande du menu des tables", bureau=b, nom="menu")
        b.capturer("menu_telephones_ronde_4")
        b.cliquer_element(entree)
        jusqu_a(lambda: self.en_cours(telephone) == 4, message="les téléphones sur la ronde 4", bureau=b,
                nom="envoi")

        self.naviguer("<", 3)
        self.naviguer("<", 2)
        b.capturer("bureau_ronde_2")
        self.assertEqual(self.en_cours(telephone), 4, "le bureau sur la ronde 2 ne déplace aucun téléphone")
        self.refuse(self.poster(telephone, 3, 3), 4)
        self.assertEqual(self.res(4, 3), 0, "la partie remise se saisit au bureau")
        r = self.poster(telephone, 4, 1)
        self.assertEqual((r.statut, r.json()), (200, {"ok": True, "res": "1-0"}))
        self.assertEqual(self.res(6, 4), 3)


if __name__ == "__main__":
    unittest.main()
