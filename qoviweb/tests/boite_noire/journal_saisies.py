"""An entry whose journal line cannot be written: told to the device and the log, and appended once the
journal can be written again, by a later run when the program ended first."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from .outils import (Appareil, DELAI, MOT_DE_PASSE, Serveur, creer_evenement, journal_des_saisies,
                     resultat_en_base)


def jusqu_a(condition, delai):
    fin = time.monotonic() + delai
    while not condition() and time.monotonic() < fin:
        time.sleep(0.05)
    return condition()


class JournalEnAttente(unittest.TestCase):
    def setUp(self):
        self.dossier = tempfile.mkdtemp(prefix="qoviweb_bn_")
        self.evenement, self.fichier = creer_evenement(os.path.join(self.dossier, "ev"))
        self.out = os.path.join(self.dossier, "ev", "out")
        os.makedirs(self.out)
        # A read-only out/ even for root: a read-only file system mounted over it.
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "ro,size=1m", "tmpfs", self.out],
                          capture_output=True).returncode != 0:
            self.skipTest("mount refused: a read-only out/ cannot be made here")
        self.monte = True
        appdata = os.path.join(self.dossier, "appdata")
        os.makedirs(appdata)
        self.serveur = Serveur(self.evenement, appdata)

    def bloquer_magasin(self):
        """A file where the user folder's store should be: nothing can be kept there."""
        self.magasin = os.path.join(self.serveur.appdata, "brisquel", "qoviweb", "journal_en_attente")
        os.makedirs(os.path.dirname(self.magasin), exist_ok=True)
        with open(self.magasin, "w"):
            pass

    def dernier_recours(self):
        return os.path.join(self.serveur.temporaire, "qoviweb-%d" % os.getuid())

    def demonter(self):
        if self.monte:
            subprocess.run(["umount", self.out], check=True)
            self.monte = False

    def tearDown(self):
        self.serveur.arreter()
        self.demonter()
        shutil.rmtree(self.dossier, ignore_errors=True)

    def test_saisie_dite_puis_ajoutee_au_journal(self):
        arbitre = Appareil(self.serveur.port, "Arbitre")
        self.assertEqual(arbitre.post("/api/connexion", {"mot_de_passe": MOT_DE_PASSE}).statut, 200)
        joueur = Appareil(self.serveur.port, "Table 2")
        cas = [
            (arbitre, {"tag": "A", "ronde": 1, "table": 1, "blanc": 2, "noir": 3, "res": "1-0"}, 2, 3,
             "JOUEUR002 Prénom - JOUEUR003 Prénom : (vide) -> 1-0"),
            (joueur, {"tag": "A", "ronde": 1, "table": 2, "blanc": 4, "noir": 5, "res": "0-1"}, 4, 1,
             "JOUEUR004 Prénom - JOUEUR005 Prénom : (vide) -> 0-1"),
        ]
        for appareil, corps, blanc, code, texte in cas:
            with self.subTest(table=corps["table"]):
                r = appareil.post("/api/resultat", corps)
                self.assertEqual(r.statut, 200, r.corps)
                avertissement = r.json().get("avertissement", "")
                self.assertIn("Journal des saisies de A impossible", avertissement)
                self.assertIn(texte, avertissement)
                self.assertEqual(resultat_en_base(self.fichier, blanc), code)
                self.assertIn(texte, self.serveur.journal(texte))
        self.assertEqual(journal_des_saisies(self.fichier), [])
        self.demonter()
        # The next request of any device appends what waited, in order.
        self.assertEqual(joueur.get("/api/ronde/A").statut, 200)
        lignes = journal_des_saisies(self.fichier)
        self.assertEqual([l.split("\t")[-1] for l in lignes], [c[4] for c in cas])
        self.assertIn("2 saisie(s) en attente ajoutée(s)", self.serveur.journal("en attente ajoutée"))

    def test_ligne_en_attente_survit_a_un_arret_brutal(self):
        joueur = Appareil(self.serveur.port, "Table 3")
        texte = "JOUEUR006 Prénom - JOUEUR007 Prénom : (vide) -> 1-0"
        r = joueur.post("/api/resultat", {"tag": "A", "ronde": 1, "table": 3, "blanc": 6, "noir": 7, "res": "1-0"})
        self.assertEqual(r.statut, 200, r.corps)
        self.assertIn(texte, r.json().get("avertissement", ""))
        # Killed before out/ can be written again: nothing of an orderly end runs.
        self.serveur.processus.kill()
        self.serveur.processus.wait(DELAI)
        self.demonter()
        self.serveur = Serveur(self.evenement, self.serveur.appdata)
        # Appended when the tournament is opened, before any device asks.
        self.assertTrue(jusqu_a(lambda: len(journal_des_saisies(self.fichier)) == 1, DELAI))
        self.assertEqual(Appareil(self.serveur.port).get("/api/ronde/A").statut, 200)
        lignes = journal_des_saisies(self.fichier)
        self.assertEqual([l.split("\t")[-1] for l in lignes], [texte])
        self.assertTrue(lignes[0].split("\t")[1].startswith("qoviweb Table 3"), lignes[0])
        self.assertEqual(resultat_en_base(self.fichier, 6), 3)
        # Nothing is left to append a second time at the next start.
        self.serveur.arreter()
        self.serveur = Serveur(self.evenement, self.serveur.appdata)
        self.assertEqual(Appareil(self.serveur.port).get("/api/ronde/A").statut, 200)
        self.assertEqual(len(journal_des_saisies(self.fichier)), 1, journal_des_saisies(self.fichier))

    def test_ligne_suit_l_evenement_deplace(self):
        """The event folder comes back under another path (a USB stick mounted elsewhere): the line that
        waited reaches the journal at the new place."""
        joueur = Appareil(self.serveur.port, "Table 4")
        texte = "JOUEUR008 Prénom - JOUEUR009 Prénom : (vide) -> 0-1"
        r = joueur.post("/api/resultat", {"tag": "A", "ronde": 1, "table": 4, "blanc": 8, "noir": 9, "res": "0-1"})
        self.assertEqual(r.statut, 200, r.corps)
        self.assertIn(texte, r.json().get("avertissement", ""))
        self.serveur.arreter()
        self.demonter()
        ailleurs = os.path.join(self.dossier, "ev2")
        os.rename(os.path.dirname(self.fichier), ailleurs)
        fichier = os.path.join(ailleurs, os.path.basename(self.fichier))
        self.serveur = Serveur(os.path.join(ailleurs, os.path.basename(self.evenement)), self.serveur.appdata)
        self.assertTrue(jusqu_a(lambda: len(journal_des_saisies(fichier)) == 1, DELAI), self.serveur.journal())
        self.assertEqual([l.split("\t")[-1] for l in journal_des_saisies(fichier)], [texte])
        self.dit_ajoutee_et_rien_d_autre()

    def journal_jusqu_a_l_arret(self):
        """The whole log of the run, read once it has stopped."""
        self.serveur.arreter()
        return self.serveur.journal("qoviweb : arrêt")

    def dit_ajoutee_et_rien_d_autre(self):
        """The start that appended the line says so and does not name it as still waiting."""
        journal = self.journal_jusqu_a_l_arret()
        self.assertIn("1 saisie(s) en attente ajoutée(s)", journal)
        self.assertNotIn("pas encore dans le journal", journal)

    def test_ligne_en_memoire_seulement_dite_et_nommee_a_l_arret(self):
        """The user folder cannot be written either: the device is told the line lives in memory only, and
        the stop names it."""
        self.bloquer_magasin()
        # Nor the last-resort folder: a file where it should be.
        with open(self.dernier_recours(), "w"):
            pass
        joueur = Appareil(self.serveur.port, "Table 1")
        texte = "JOUEUR002 Prénom - JOUEUR003 Prénom : (vide) -> 1-0"
        r = joueur.post("/api/resultat", {"tag": "A", "ronde": 1, "table": 1, "blanc": 2, "noir": 3, "res": "1-0"})
        self.assertEqual(r.statut, 200, r.corps)
        avertissement = r.json().get("avertissement", "")
        self.assertIn("gardée en mémoire seulement", avertissement)
        self.assertNotIn("elle y sera ajoutée", avertissement)
        self.serveur.arreter()
        self.assertIn("perdues du journal des saisies", self.serveur.journal("perdues du journal"))
        self.assertIn("« A.dade : " + texte + " »", self.serveur.journal())

    def test_ligne_au_dernier_recours_nommee_au_lancement_suivant(self):
        """The user folder cannot be written: the line is kept in the user's last-resort folder, nothing is
        lost by stopping, a start that cannot append it names it, and the first that can appends it."""
        self.bloquer_magasin()
        joueur = Appareil(self.serveur.port, "Table 1")
        texte = "JOUEUR002 Prénom - JOUEUR003 Prénom : (vide) -> 1-0"
        r = joueur.post("/api/resultat", {"tag": "A", "ronde": 1, "table": 1, "blanc": 2, "noir": 3, "res": "1-0"})
        self.assertEqual(r.statut, 200, r.corps)
        avertissement = r.json().get("avertissement", "")
        self.assertIn("elle y sera ajoutée dès que le journal pourra être écrit", avertissement)
        self.assertNotIn("mémoire seulement", avertissement)
        self.assertEqual(os.stat(self.dernier_recours()).st_mode & 0o777, 0o700)
        self.assertEqual(len(os.listdir(self.dernier_recours())), 1)
        self.serveur.arreter()
        self.assertNotIn("perdues du journal", self.serveur.journal())
        self.serveur = Serveur(self.evenement, self.serveur.appdata)
        journal = self.journal_jusqu_a_l_arret()
        self.assertIn("« A.dade : " + texte + " »", journal)
        self.assertIn("1 saisie(s) d'une exécution précédente", journal)
        os.remove(self.magasin)
        self.demonter()
        self.serveur = Serveur(self.evenement, self.serveur.appdata)
        self.assertTrue(jusqu_a(lambda: len(journal_des_saisies(self.fichier)) == 1, DELAI),
                        self.serveur.journal())
        self.assertEqual([l.split("\t")[-1] for l in journal_des_saisies(self.fichier)], [texte])
        self.assertEqual(os.listdir(self.dernier_recours()), [])
        self.dit_ajoutee_et_rien_d_autre()


class DisquePlein(unittest.TestCase):
    """The event's whole disk filled while the companion serves: the device is told the cause, in both
    languages, and sent to the arbiter, whose window shows the same words."""

    def setUp(self):
        self.dossier = tempfile.mkdtemp(prefix="qoviweb_bn_")
        self.disque = os.path.join(self.dossier, "disque")
        os.makedirs(self.disque)
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m", "tmpfs", self.disque],
                          capture_output=True).returncode != 0:
            self.skipTest("mount refused: a full disk cannot be made here")
        self.evenement, self.fichier = creer_evenement(os.path.join(self.disque, "ev"))
        appdata = os.path.join(self.dossier, "appdata")
        os.makedirs(appdata)
        self.serveur = Serveur(self.evenement, appdata)

    def tearDown(self):
        self.serveur.arreter()
        subprocess.run(["umount", "-l", self.disque], check=True)
        shutil.rmtree(self.dossier, ignore_errors=True)

    def test_cause_dite_au_telephone_et_a_l_arbitre(self):
        arbitre = Appareil(self.serveur.port, "Arbitre")
        self.assertEqual(arbitre.post("/api/connexion", {"mot_de_passe": MOT_DE_PASSE}).statut, 200)
        joueur = Appareil(self.serveur.port, "Table 2")
        self.assertEqual(joueur.get("/api/ronde/A").statut, 200)
        with open(os.path.join(self.disque, "remplissage"), "wb") as f:
            try:
                while True:
                    f.write(b"\0" * 65536)
                    f.flush()
            except OSError:
                pass
        for appareil, corps, blanc in [
                (joueur, {"tag": "A", "ronde": 1, "table": 2, "blanc": 4, "noir": 5, "res": "0-1"}, 4),
                (arbitre, {"tag": "A", "ronde": 1, "table": 1, "blanc": 2, "noir": 3, "res": "1-0"}, 2)]:
            with self.subTest(table=corps["table"]):
                r = appareil.post("/api/resultat", corps)
                self.assertNotEqual(r.statut, 200, r.corps)
                erreur = r.json().get("erreur", "")
                self.assertIn("Disque plein sur le PC du serveur", erreur)
                self.assertIn("prévenez l'arbitre", erreur)
                self.assertIn("Disk full on the server's PC", erreur)
                self.assertIn("tell the arbiter", erreur)
                self.assertFalse(r.json().get("reessayer"), r.corps)
                self.assertNotIn(self.dossier, erreur)
                self.assertEqual(resultat_en_base(self.fichier, blanc), 0)
        self.assertIn("/api/resultat refusée : Disque plein sur le PC du serveur",
                      self.serveur.journal("refusée : Disque plein"))
        # Nothing was stored: the log says nothing of the kind.
        self.serveur.arreter()
        journal = self.serveur.journal("qoviweb : arrêt")
        self.assertNotIn("Saisie enregistrée dans le tournoi", journal)
        self.assertNotIn("non enregistré (", journal)
