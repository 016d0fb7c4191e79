"""The tournament tab and its file while the tab is open, on the desktop manager as built: a rollback journal
that lands beside the file (a stick copy's, ours or another program's) makes the next key's write refused with
words that say it was not recorded and is to be redone, the file left whole; the desk's own saves are never
told as another program's, while another program's change still is."""

import glob
import os
import shutil
import sqlite3
import subprocess
import sys
import time
import unittest

import pilote
import suite_concurrence
import suite_ecriture_tenue
import suite_ecritures
from pilote import jusqu_a, peut_etre
from suite_ecritures import PAGE_2

RESULTAT = "J05 P - J07 P : (vide) -> 1-0"
SUIVANT = "J04 P - J03 P"
NON_ENREGISTREE = "Cette commande n'a pas été enregistrée : recommencez-la."
# Killed inside a write that spills its cache: SQLite syncs the journal first, so it is one it would play.
ECRIVAIN_TUE = ("import os, signal, sqlite3, sys\n"
                "b = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                "b.execute('PRAGMA cache_size = 1')\n"
                "b.execute('BEGIN')\n"
                "b.execute('UPDATE JOUEUR SET Commentaire = hex(randomblob(1500))')\n"
                "os.kill(os.getpid(), signal.SIGKILL)\n")


def integrite(chemin):
    with sqlite3.connect("file:%s?mode=ro" % chemin, uri=True) as base:
        return base.execute("PRAGMA integrity_check").fetchall()


@unittest.skipUnless(suite_concurrence.QOVI and suite_concurrence.QOVIWEB and suite_concurrence.MODELE
                     and suite_concurrence.MATCHLOOM and suite_concurrence.ARRET_FSYNC,
                     "les deux programmes, le moteur et l'outil d'arrêt")
class FichierOuvert(unittest.TestCase):
    for _nom in ("lancer", "partie", "journal", "nommees", "info", "annexe", "arretable", "clavier", "clavier_sur",
                 "boite", "changer_info", "saisir_prix"):
        locals()[_nom] = getattr(suite_concurrence.Concurrence, _nom)
    preparer = suite_ecritures.EcrituresTuees.preparer
    bureau_neuf = suite_ecritures.EcrituresTuees.bureau_neuf
    disque_qui_tient = suite_ecriture_tenue.EcritureTenue.disque_qui_tient
    del _nom

    def setUp(self):
        self.bureau = None
        self.addCleanup(lambda: self.bureau.__exit__(None, None, None))

    # -- a journal landing beside the open file
    def cle_de_notre_ecriture(self, cle):
        """The keypad's 1-0 on J05-J07 held between two page writes of the file, the folder copied to the stick
        `cle` then (the file's hot journal and the write's note with it), the write let go and finished."""
        b = self.bureau
        armer, arrete, ralentir = self.disque_qui_tient()
        self.clavier(lambda: armer(PAGE_2))
        jusqu_a(arrete, message="l'écriture tenue entre deux pages du fichier", bureau=b, nom="tenue")
        for nom in os.listdir(self.dossier):
            if os.path.isfile(os.path.join(self.dossier, nom)):
                shutil.copyfile(os.path.join(self.dossier, nom), os.path.join(cle, nom))
        self.assertTrue(os.path.exists(os.path.join(cle, "A.dade-journal")), os.listdir(cle))
        os.remove(ralentir)

    def cle_d_un_autre_programme(self, cle):
        """A copy of the file taken to the stick, another program killed there inside a write larger than its
        cache: its journal synced and hot, holding the pages of the file before the keypad's 1-0, typed next."""
        self.preparer()
        self.lancer()
        shutil.copyfile(self.chemin, os.path.join(cle, "A.dade"))
        subprocess.run([sys.executable, "-c", ECRIVAIN_TUE, os.path.join(cle, "A.dade")], timeout=pilote.DELAI)
        self.clavier(lambda: None)

    def test_un_journal_arrive_pendant_que_l_onglet_est_ouvert(self):
        """The stick's folder copied back beside the open file, skipping the files it has: its journal lands.
        The next key (1-0 on J04-J03) is refused with a box that says the command was not recorded and to
        redo it; the file is whole, holds the acknowledged 1-0 with its one line and not the refused one; the
        journal is set aside. Typed again, the key is recorded."""
        for nom, laisser in (("notre_ecriture", self.cle_de_notre_ecriture),
                             ("autre_programme", self.cle_d_un_autre_programme)):
            with self.subTest(nom):
                self.bureau_neuf("journal_arrive_" + nom)
                b = self.bureau
                cle = os.path.join(b.dossier, "cle")
                os.makedirs(cle)
                laisser(cle)
                jusqu_a(lambda: self.nommees(RESULTAT), message="le 1-0 enregistré", bureau=b, nom="enregistre")
                for fichier in os.listdir(cle):
                    if not os.path.exists(os.path.join(self.dossier, fichier)):
                        shutil.copyfile(os.path.join(cle, fichier), os.path.join(self.dossier, fichier))
                self.assertGreater(os.path.getsize(self.chemin + "-journal"), 0)

                self.clavier_sur("J04", "KP_1")
                boite = jusqu_a(lambda: self.boite("Journal mis de côté", 0.2), message="la boîte du journal",
                                bureau=b, nom="boite")
                b.capturer("journal_arrive_" + nom)
                textes = " ".join(pilote.textes(boite))
                self.assertIn(NON_ENREGISTREE, textes)
                self.assertIn("il n'y est pas rejoué", textes)
                self.assertNotIn("Erreur", pilote.nom(boite))
                self.assertEqual(self.partie(3, 3)[2], 0, "la touche refusée n'est pas dans le fichier")
                self.assertEqual(self.nommees(SUIVANT), [], "ni au journal des saisies")
                self.assertEqual(self.partie(3, 4)[2], 3)
                self.assertEqual(len(self.nommees(RESULTAT)), 1, self.journal())
                self.assertEqual(integrite(self.chemin), [("ok",)])
                self.assertFalse(os.path.exists(self.chemin + "-journal"))
                self.assertEqual(len(glob.glob(self.chemin + "-journal.ecarte-*")), 1, os.listdir(self.dossier))

                # Closed, the box leaves the board as the file has it: typed again, the key is recorded.
                b.cliquer_jusqu_a(lambda: pilote.bouton(self.boite("Journal mis de côté", 0), "Valider"),
                                  lambda: self.boite("Journal mis de côté", 0) is None, "la boîte fermée", nom="ok")
                self.assertNotIn("1-0", b.copier(lambda t: "J04" in t, "la ligne de J04 copiée"))
                self.clavier_sur("J04", "KP_1")
                jusqu_a(lambda: self.partie(3, 3)[2] == 3 and self.nommees(SUIVANT + " : (vide) -> 1-0"),
                        message="la touche recommencée enregistrée", bureau=b, nom="recommencee")
                self.assertEqual(integrite(self.chemin), [("ok",)])
                self.assertEqual(self.partie(3, 4)[2], 3)

    # -- the desk's own saves and another program's writes
    def relectures(self):
        return pilote.relectures(self.bureau, self.chemin)

    def dit_apres(self, ecrire):
        """`ecrire` (another program's write), then the desk's word of it awaited: the seconds it took."""
        avant, debut = self.relectures(), time.monotonic()
        ecrire()
        jusqu_a(lambda: self.relectures() > avant, message="« rechargé (modifié par un autre programme) »",
                bureau=self.bureau, nom="dit")
        self.assertEqual(self.relectures(), avant + 1)
        return time.monotonic() - debut

    def prix(self, montants, pendant=None):
        """Prix > Prix du tournoi..., the general prizes typed, `pendant` (another program's write while the
        window is open), Enregistrer: the window closed with the prizes in the file."""
        b = self.bureau
        fenetre = self.saisir_prix(montants)
        if pendant:
            pendant()
        b.cliquer_element(pilote.bouton(fenetre, "Enregistrer"))
        jusqu_a(lambda: not b.fenetres("Prix du tournoi"), message="les prix enregistrés", bureau=b, nom="prix_ferme")
        self.assertEqual(self.info("Prix1"), montants.split(" / ")[0])

    def test_l_enregistrement_des_prix_n_est_pas_dit_d_un_autre_programme(self):
        """The prize window's Enregistrer: the desk never says the file was reloaded as modified by another
        program, over many ticks of its file watch (as long as three times what the desk took to tell another
        program's write); another program's write afterwards, or while the window is open, is still told."""
        self.bureau_neuf("prix")
        self.preparer()
        self.lancer()
        delai = self.dit_apres(lambda: self.changer_info("Lieu", "Brest"))
        self.prix("200 / 100 / 50")
        avant = self.relectures()
        self.assertIsNone(peut_etre(lambda: self.relectures() > avant, max(10, 3 * delai)),
                          "l'enregistrement des prix dit « modifié par un autre programme » : %s"
                          % [l for l in self.bureau.journal("qovi") if "rechargé" in l])
        self.dit_apres(lambda: self.changer_info("Lieu", "Quimper"))

        # Another program's write while the window is open is its own: told after the prizes are saved.
        avant = self.relectures()
        self.prix("300 / 150", pendant=lambda: self.changer_info("Lieu", "Brest"))
        jusqu_a(lambda: self.relectures() > avant, message="l'écriture de l'autre programme dite", bureau=self.bureau,
                nom="autre_dit")
        self.assertEqual(self.relectures(), avant + 1)
        self.assertEqual(self.info("Lieu"), "Brest")

    def second_bureau(self):
        """A second desk started on the file, once it holds the file open (its tab is made); its log's path."""
        b = self.bureau
        second, log = suite_ecritures.second_bureau(b, self.chemin)
        jusqu_a(lambda: any(os.path.realpath(os.path.join("/proc/%d/fd" % second.pid, fd)) == self.chemin
                            for fd in os.listdir("/proc/%d/fd" % second.pid)),
                message="le fichier ouvert par le second bureau", bureau=b, nom="second")
        return log

    def test_l_ouverture_par_un_second_bureau(self):
        """A second desk opening the file: a tournament without a paired round, whose opening only reads, is
        never told by the first desk as modified by another program, over three times what it took to tell
        another program's write; one whose opening check writes its line to the entries journal is told once,
        and the entries journal holds that line of the other program."""
        for nom, rondes, ecrit in (("lecture_seule", {}, False), ("ligne_du_controle", None, True)):
            with self.subTest(nom):
                self.bureau_neuf("second_bureau_" + nom)
                self.preparer(rondes)
                self.lancer()
                delai = self.dit_apres(lambda: self.changer_info("Lieu", "Brest"))
                avant, controles = self.relectures(), len(self.nommees("Cohérence"))
                log = self.second_bureau()
                if ecrit:
                    jusqu_a(lambda: len(self.nommees("Cohérence")) == controles + 1 and self.relectures() > avant,
                            message="la ligne du second bureau dite", bureau=self.bureau, nom="dite")
                    self.assertEqual(self.relectures(), avant + 1)
                    with open(log, encoding="utf-8") as f:
                        self.assertIn("Cohérence", f.read())
                else:
                    self.assertIsNone(peut_etre(lambda: self.relectures() > avant, max(10, 3 * delai)),
                                      [l for l in self.bureau.journal("qovi") if "rechargé" in l])
                    self.assertEqual(len(self.nommees("Cohérence")), controles)
                self.dit_apres(lambda: self.changer_info("Lieu", "Quimper"))


if __name__ == "__main__":
    unittest.main()
