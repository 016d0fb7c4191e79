"""The desktop manager and the web companion as built, on an open of 104 players: round 5 paired at the desk
and its 52 results entered by phone, then the file rebuilt by another program from the crosstable printed
after round 4 (the same people by their licences, numbered by rating, so under other Refs; rounds 1 to 4 as
printed; no identity) and opened at the desk. The restore list and the replay give one answer, the file is
the open's, and the results entered after the printout are named and given back."""

import os
import shutil
import sqlite3
import unittest

import pilote
import suite_concurrence as concurrence
from pilote import Bureau, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
QOVIWEB = os.environ.get("QOVIWEB_PROGRAMME", "")
MATCHLOOM = os.environ.get("MATCHLOOM_PROGRAMME", "")
MODELE = os.environ.get("QOVI_MODELE_VIERGE", "")
N = 104
RESULTATS = ("1-0", "0-1", "X-X")
COLONNES = ", ".join("Rd%02d%s" % (r, c) for r in range(1, 5) for c in ("Cl", "Adv", "Res"))


def licence(i):
    return "L%05d" % (10000 + i)


def rondes_imprimees():
    """Rounds 1 to 4 by licence, {licence: [(colour, opponent's licence, code)] * 4}: by rating position, the
    circle of a round robin, each pairing met once."""
    inverse = {3: 1, 1: 3, 2: 2}
    rondes = {licence(i): [] for i in range(N)}
    for r in range(4):
        cercle = [0] + [1 + (j + r) % (N - 1) for j in range(N - 1)]
        for k in range(N // 2):
            a, b = cercle[k], cercle[N - 1 - k]
            blanc, noir = (a, b) if (k + r) % 2 == 0 else (b, a)
            code = (3, 1, 2)[(k + r) % 3]
            rondes[licence(blanc)].append(("B", licence(noir), code))
            rondes[licence(noir)].append(("N", licence(blanc), inverse[code]))
    return rondes


def creer(chemin, refs, rondes):
    """The open from the blank model, no identity: player i (by rating) under Ref refs[i], rounds 1 to 4 as
    `rondes` gives them by licence, round 5 to pair."""
    shutil.copyfile(MODELE, chemin)
    licences = {licence(i): refs[i] for i in range(N)}
    with sqlite3.connect(chemin) as base:
        base.execute("PRAGMA application_id = 0")
        for i in range(N):
            base.execute("INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo, NrFFE, Pointe) VALUES (?, ?, 'P', ?, ?, 1)",
                         (refs[i], "J%03d" % i, 2400 - 5 * i, licence(i)))
        for cle, parties in rondes.items():
            valeurs = [v for cl, adv, res in parties for v in (cl, licences[adv], res)]
            base.execute("UPDATE JOUEUR SET %s WHERE Ref = ?" % ", ".join(c + " = ?" for c in COLONNES.split(", ")),
                         valeurs + [licences[cle]])
        for variable, valeur in (("Nom", "Open A"), ("NbrRondes", "9"), ("RondeActive", "5")):
            base.execute("UPDATE INFO SET [Value] = ? WHERE Variable = ?", (valeur, variable))
    base.close()


@unittest.skipUnless(QOVI and QOVIWEB and MODELE and MATCHLOOM, "les deux programmes, le moteur et le tournoi vierge")
class TableauCroise(unittest.TestCase):
    # The event folder of one tournament, and the desk and the companion started, as the concurrency suite's.
    setUp = concurrence.Concurrence.setUp
    lancer = concurrence.Concurrence.lancer
    compagnon = concurrence.Concurrence.compagnon
    dit = concurrence.Concurrence.dit
    # Clicked once the button is there and answers (the restore list enables Restaurer once it chose).
    cliquer = concurrence.Concurrence.cliquer_actif

    def ronde(self, r):
        """Round r as the file holds it, by licence: {White: (Black, White's code)}."""
        return {blanc: (noir, code) for blanc, noir, code in pilote.sqlite(
            self.chemin, "SELECT b.NrFFE, n.NrFFE, b.Rd%02dRes FROM JOUEUR b JOIN JOUEUR n ON n.Ref = b.Rd%02dAdv "
                         "WHERE b.Rd%02dCl = 'B'" % (r, r, r))}

    def test_un_open_refait_d_apres_son_tableau_croise_garde_une_reponse_et_nomme_la_ronde_suivante(self):
        b = self.bureau
        # Registered in another order than their ratings; round 5 paired at the desk, then, the desk closed,
        # its results entered by phone.
        creer(self.chemin, [2 + (i * 37) % N for i in range(N)], rondes_imprimees())
        arbitre = self.compagnon()(True)
        self.lancer()
        jusqu_a(lambda: pilote.ronde_montree(self.qovi.app()) == 5, message="la ronde 5 montrée", bureau=b)
        self.qovi.menu("Tournoi", "Apparier")
        jusqu_a(lambda: pilote.sqlite(self.chemin, "SELECT COUNT(*) FROM JOUEUR WHERE Rd05Cl IN ('B', 'N')")
                == [(N,)], message="ronde 5 appariée", bureau=b, nom="ronde_5")
        b.activer(self.principale)
        self.qovi.menu("Fichier", "Quitter")
        pilote.attendre_fin(self.qovi.processus, "de qovi fermé")
        tables = pilote.sqlite(self.chemin, "SELECT Ref, Rd05Adv FROM JOUEUR WHERE Rd05Cl = 'B' ORDER BY Ref")
        self.assertEqual(len(tables), N // 2)
        for k, (blanc, noir) in enumerate(tables):
            reponse = arbitre.post("/api/resultat", {"tag": "A", "ronde": 5, "blanc": blanc, "noir": noir,
                                                     "res": RESULTATS[k % 3]})
            self.assertEqual(reponse.statut, 200, reponse.corps)
        saisie = self.ronde(5)
        self.serveur.arreter()

        # The rebuild from the printout of round 4, numbered by rating.
        os.remove(self.chemin)
        creer(self.chemin, [2 + i for i in range(N)], rondes_imprimees())
        self.lancer()
        manquent = "%d saisie(s) enregistrée(s) au journal des saisies manque(nt) au fichier" % (N // 2)
        jusqu_a(lambda: self.dit(manquent), message="l'avis des résultats de la ronde 5", bureau=b, nom="avis")
        b.capturer("tableau_croise_ouvert")
        self.assertTrue(self.dit("le rejeu du journal les remet"))

        # The restore list takes the file for the open: its backup is asked with the one plain question.
        b.activer(self.principale)
        self.qovi.menu("Corrections", "Restaurer une sauvegarde...")
        self.cliquer(self.qovi.fenetre("Restaurer une sauvegarde"), "Restaurer")
        question = pilote.fenetre_montrant(self.qovi, "Remplacer « Open A » par sa sauvegarde du", b, delai=30)
        self.assertNotIn("autre tournoi", "\n".join(pilote.textes(question)))
        b.cliquer_element(pilote.bouton(question, "Non"))

        # So does the replay: nothing written onto the printed rounds, round 5 paired again under the file's
        # Refs and its results given back.
        b.activer(self.principale)
        self.qovi.menu("Corrections", "Rejouer le journal des saisies...")
        fenetre = self.qovi.fenetre("Rejouer le journal des saisies")
        etat = jusqu_a(lambda: next((t for t in pilote.textes(fenetre) if "cochée(s)" in t), None),
                       message="le rejeu", bureau=b, nom="rejeu")
        b.capturer("tableau_croise_rejeu")
        self.assertIn("%d à appliquer" % (1 + N // 2), etat)
        self.assertIn(" %d cochée(s)" % (1 + N // 2), etat)
        self.cliquer(fenetre, "Rejouer les lignes cochées")
        self.cliquer(pilote.fenetre_montrant(self.qovi, "ligne(s) du journal sur le tournoi", b), "Oui")
        bilan = pilote.fenetre_montrant(self.qovi, "Lignes appliquées", b)
        self.assertIn("En conflit : 0", "\n".join(pilote.textes(bilan)))
        self.cliquer(bilan, "Valider")
        self.cliquer(fenetre, "Fermer")
        self.assertEqual(self.ronde(5), saisie)
        for r in range(1, 5):
            self.assertEqual(self.ronde(r), {l: (p[r - 1][1], p[r - 1][2]) for l, p in rondes_imprimees().items()
                                             if p[r - 1][0] == "B"}, r)
        jusqu_a(lambda: not self.dit("manque(nt) au fichier"), message="l'avis retiré", bureau=b, nom="avis_retire")
        self.qovi.processus.kill()
        self.qovi.processus.wait()


if __name__ == "__main__":
    unittest.main()
