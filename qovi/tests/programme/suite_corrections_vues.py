"""The desktop manager and the web companion as built, on one tournament: a phone's comment and absence,
then a colleague's correction of both with another program, seen by the desk; later the arbiter restores a
backup taken before the phone's entries and replays the journal: the colleague's values come back, not the
phone's values they corrected. The backup was taken before the file's first write (no identity): the restore
list judges it by what it holds, off the window's thread, and chooses it once judged. A check-in has two
values: the colleague's in place is told as a change, not as another file, because the file still bears the
mark the phone's write left."""

import glob
import os
import sqlite3
import unittest

import pilote
import suite_concurrence as concurrence
from pilote import jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
QOVIWEB = os.environ.get("QOVIWEB_PROGRAMME", "")
MODELE = os.environ.get("QOVI_MODELE_VIERGE", "")
ref = concurrence.ref


@unittest.skipUnless(QOVI and QOVIWEB and MODELE, "les deux programmes et le tournoi vierge")
class CorrectionsVues(unittest.TestCase):
    def setUp(self):
        concurrence.preparer_evenement(self, "qovi_corrections_vues")
        concurrence.creer_tournoi(self.chemin, concurrence.RONDES, 3)

    # The desk and the companion started as the concurrency suite starts them.
    lancer = concurrence.Concurrence.lancer
    compagnon = concurrence.Concurrence.compagnon

    # Clicked once the button is there and answers (the restore list enables Restaurer once it chose).
    cliquer = concurrence.Concurrence.cliquer_actif

    def joueur(self, i):
        return pilote.sqlite(self.chemin, "SELECT Commentaire, Rd04Cl, Rd04Res FROM JOUEUR WHERE Ref = ?", ref(i))[0]

    def lignes_d_un_autre_programme(self):
        chemin = os.path.join(self.dossier, "out", "A_resultats.log")
        with open(chemin, encoding="utf-8", errors="replace") as f:
            return [l.split("\t")[2] for l in f.read().splitlines()
                    if not l.startswith("#") and l.count("\t") == 9 and l.split("\t")[1] == "autre programme"]

    def sauvegarder_puis_saisir(self, requetes, fait):
        """A backup from the desk, then the phone's entries, read again by the desk's tab: the arbiter's client."""
        b = self.bureau
        self.lancer()
        self.qovi.menu("Tournoi", "Sauvegarde (autosave)")
        self.cliquer(self.qovi.fenetre("Rapport de sauvegarde"), "Valider")
        sauvegardes = glob.glob(os.path.join(self.dossier, "auto_save", "*.dade"))
        self.assertEqual(len(sauvegardes), 1, sauvegardes)
        self.assertEqual(pilote.sqlite(sauvegardes[0], "PRAGMA application_id"), [(0,)])

        arbitre = self.compagnon()(True)
        relu = pilote.relectures(b, self.chemin)
        for chemin, corps in requetes:
            r = arbitre.post(chemin, corps)
            self.assertEqual(r.statut, 200, r.corps)
        jusqu_a(lambda: pilote.relectures(b, self.chemin) > relu and fait(),
                message="l'onglet relu après le téléphone", bureau=b, nom="relu")
        return arbitre

    def restaurer_et_rejouer(self, perdues, capture):
        """The backup restored from the desk's menu, the box naming `perdues`, then the journal replayed."""
        b = self.bureau
        b.activer(self.principale)
        self.qovi.menu("Corrections", "Restaurer une sauvegarde...")
        self.cliquer(self.qovi.fenetre("Restaurer une sauvegarde"), "Restaurer")
        self.cliquer(pilote.fenetre_montrant(self.qovi, "par sa sauvegarde du", b), "Oui")
        boite = pilote.fenetre_montrant(self.qovi, "a été restauré depuis sa sauvegarde du", b, delai=30)
        texte = "\n".join(pilote.textes(boite))
        for perdue in perdues:
            self.assertIn(perdue, texte)
        self.cliquer(boite, "Rejouer le journal")
        fenetre = self.qovi.fenetre("Rejouer le journal des saisies")
        self.cliquer(fenetre, "Rejouer les lignes cochées")
        self.cliquer(pilote.fenetre_montrant(self.qovi, "ligne(s) du journal sur le tournoi", b), "Oui")
        bilan = pilote.fenetre_montrant(self.qovi, "Lignes appliquées", b)
        b.capturer(capture)
        self.assertIn("En conflit : 0", "\n".join(pilote.textes(bilan)))
        self.cliquer(bilan, "Valider")
        return texte

    def test_une_correction_vue_reste_apres_une_restauration_et_son_rejeu(self):
        b = self.bureau
        self.sauvegarder_puis_saisir(
            (("/api/commentaire", {"tag": "A", "ref": ref(12), "commentaire": "arrive en retard"}),
             ("/api/absence", {"tag": "A", "ref": ref(8), "ronde": 4, "statut": "absent"})),
            lambda: self.joueur(8)[1] == "F")

        # The colleague's corrections, with another program.
        with sqlite3.connect(self.chemin, timeout=pilote.DELAI) as base:
            base.execute("UPDATE JOUEUR SET Commentaire = 'arrivé à 14h' WHERE Ref = ?", (ref(12),))
            base.execute("UPDATE JOUEUR SET Rd04Cl = 'F', Rd04Res = 2 WHERE Ref = ?", (ref(8),))
        base.close()
        boite = pilote.fenetre_montrant(self.qovi, "A a été modifié par un autre programme", b, delai=30)
        b.capturer("correction_vue")
        self.cliquer(boite, "Plus tard")
        jusqu_a(lambda: sorted(self.lignes_d_un_autre_programme()) == ["absence", "commentaire"],
                message="les corrections au journal des saisies", bureau=b, nom="journal")

        self.restaurer_et_rejouer(
            ("- J13 P (commentaire) : « arrivé à 14h » enregistré, le fichier : (aucun)",
             "- ronde 4, J09 P (absence) : joker ½ point enregistré, le fichier : présent"),
            "rejeu_apres_correction")
        self.assertEqual(self.joueur(12)[0], "arrivé à 14h")
        self.assertEqual(self.joueur(8)[1:], ("F", 2))
        self.qovi.processus.kill()
        self.qovi.processus.wait()

    def pointe(self, i):
        return pilote.sqlite(self.chemin, "SELECT Pointe FROM JOUEUR WHERE Ref = ?", ref(i))[0][0]

    def test_un_pointage_corrige_sur_place_reste_apres_une_restauration_et_son_rejeu(self):
        b = self.bureau
        self.sauvegarder_puis_saisir(
            (("/api/commentaire", {"tag": "A", "ref": ref(12), "commentaire": "arrive en retard"}),
             ("/api/pointage", {"tag": "A", "ref": ref(9), "pointe": False})),
            lambda: self.pointe(9) == 0)

        # The colleague checks the player in again with another program, in the file itself.
        with sqlite3.connect(self.chemin, timeout=pilote.DELAI) as base:
            base.execute("UPDATE JOUEUR SET Pointe = 1 WHERE Ref = ?", (ref(9),))
        base.close()
        boite = pilote.fenetre_montrant(self.qovi, "A a été modifié par un autre programme", b, delai=30)
        b.capturer("pointage_corrige_vu")
        self.assertIn("- J10 P (pointage) : non pointé enregistré, le fichier : pointé (corrigé par un autre "
                      "programme)", "\n".join(pilote.textes(boite)))
        self.cliquer(boite, "Plus tard")
        jusqu_a(lambda: self.lignes_d_un_autre_programme() == ["pointage"],
                message="la correction au journal des saisies", bureau=b, nom="journal")

        texte = self.restaurer_et_rejouer(
            ("- J13 P (commentaire) : « arrive en retard » enregistré, le fichier : (aucun)",),
            "rejeu_apres_pointage_corrige")
        self.assertNotIn("J10 P (pointage)", texte)
        self.assertEqual(self.joueur(12)[0], "arrive en retard")
        self.assertEqual(self.pointe(9), 1)
        self.qovi.processus.kill()
        self.qovi.processus.wait()


if __name__ == "__main__":
    unittest.main()
