"""The desktop manager and the web companion as built, on one tournament: a phone's comment and absence,
then a colleague's correction of both with another program, seen by the desk; later the arbiter restores a
backup taken before the phone's entries and replays the journal: the colleague's values come back, not the
phone's values they corrected. The backup was taken before the file's first write (no identity): the restore
list judges it by what it holds, off the window's thread, and chooses it once judged."""

import glob
import os
import sqlite3
import unittest

import pilote
import suite_concurrence as concurrence
from pilote import Bureau, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
QOVIWEB = os.environ.get("QOVIWEB_PROGRAMME", "")
MODELE = os.environ.get("QOVI_MODELE_VIERGE", "")
ref = concurrence.ref


@unittest.skipUnless(QOVI and QOVIWEB and MODELE, "les deux programmes et le tournoi vierge")
class CorrectionsVues(unittest.TestCase):
    def setUp(self):
        self.bureau = Bureau(os.path.join("qovi_corrections_vues", self._testMethodName)).__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)
        self.dossier = os.path.join(self.bureau.dossier, "ev")
        os.makedirs(self.dossier)
        self.chemin = os.path.join(self.dossier, "A.dade")
        with open(os.path.join(self.dossier, "event.xni"), "w", encoding="utf-8") as f:
            f.write("[event]\nname = Open\ntournois = [\n    - A;A.dade;;_;1\n]\n\n[groupe]\nmot_de_passe = %s\n"
                    % concurrence.MOT_DE_PASSE)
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

    def test_une_correction_vue_reste_apres_une_restauration_et_son_rejeu(self):
        b = self.bureau
        self.lancer()
        self.qovi.menu("Tournoi", "Sauvegarde (autosave)")
        self.cliquer(self.qovi.fenetre("Rapport de sauvegarde"), "Valider")
        sauvegardes = glob.glob(os.path.join(self.dossier, "auto_save", "*.dade"))
        self.assertEqual(len(sauvegardes), 1, sauvegardes)
        self.assertEqual(pilote.sqlite(sauvegardes[0], "PRAGMA application_id"), [(0,)])

        arbitre = self.compagnon()(True)
        relu = pilote.relectures(b, self.chemin)
        for chemin, corps in (("/api/commentaire", {"tag": "A", "ref": ref(12), "commentaire": "arrive en retard"}),
                              ("/api/absence", {"tag": "A", "ref": ref(8), "ronde": 4, "statut": "absent"})):
            r = arbitre.post(chemin, corps)
            self.assertEqual(r.statut, 200, r.corps)
        jusqu_a(lambda: pilote.relectures(b, self.chemin) > relu and self.joueur(8)[1] == "F",
                message="l'onglet relu après le téléphone", bureau=b, nom="relu")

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

        b.activer(self.principale)
        self.qovi.menu("Corrections", "Restaurer une sauvegarde...")
        self.cliquer(self.qovi.fenetre("Restaurer une sauvegarde"), "Restaurer")
        self.cliquer(pilote.fenetre_montrant(self.qovi, "par sa sauvegarde du", b), "Oui")
        boite = pilote.fenetre_montrant(self.qovi, "a été restauré depuis sa sauvegarde du", b, delai=30)
        texte = "\n".join(pilote.textes(boite))
        self.assertIn("- J13 P (commentaire) : « arrivé à 14h » enregistré, le fichier : (aucun)", texte)
        self.assertIn("- ronde 4, J09 P (absence) : joker ½ point enregistré, le fichier : présent", texte)
        self.cliquer(boite, "Rejouer le journal")
        fenetre = self.qovi.fenetre("Rejouer le journal des saisies")
        self.cliquer(fenetre, "Rejouer les lignes cochées")
        self.cliquer(pilote.fenetre_montrant(self.qovi, "ligne(s) du journal sur le tournoi", b), "Oui")
        bilan = pilote.fenetre_montrant(self.qovi, "Lignes appliquées", b)
        b.capturer("rejeu_apres_correction")
        self.assertIn("En conflit : 0", "\n".join(pilote.textes(bilan)))
        self.cliquer(bilan, "Valider")
        self.assertEqual(self.joueur(12)[0], "arrivé à 14h")
        self.assertEqual(self.joueur(8)[1:], ("F", 2))
        self.qovi.processus.kill()
        self.qovi.processus.wait()


if __name__ == "__main__":
    unittest.main()
