"""Writes of the desktop manager that meet another program writing the same file, or a disk that refuses
them: save-as of a tournament of an event, whose companion goes on writing the file under its old name; a
tournament on a full disk."""

import hashlib
import os
import shutil
import sqlite3
import subprocess
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")


def ecrire_resultat(fichier, blanc, noir, code_blanc, code_noir):
    """A result written by another program, as the companion does for a phone: one transaction."""
    with sqlite3.connect(fichier, timeout=pilote.DELAI) as base:
        base.execute("UPDATE JOUEUR SET Rd01Res=? WHERE Ref=?", (code_blanc, blanc))
        base.execute("UPDATE JOUEUR SET Rd01Res=? WHERE Ref=?", (code_noir, noir))


@unittest.skipUnless(QOVI and os.environ.get("QOVI_MODELE_VIERGE"), "qovi et le tournoi vierge")
class EnregistrerSousUnTournoiDEvenement(unittest.TestCase):
    def setUp(self):
        from boite_noire.outils import creer_evenement

        self.bureau = Bureau("qovi_ecritures").__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)
        self.evenement, self.fichier = creer_evenement(os.path.join(self.bureau.dossier, "ev"), 2)
        self.qovi = Programme(self.bureau, QOVI, self.fichier)
        self.bureau.attendre_fenetre(r"^Qovi")
        jusqu_a(lambda: "SR : 2" in self.qovi.textes("^Qovi"), 30, message="l'onglet du tournoi",
                bureau=self.bureau, nom="onglet")

    def question(self, copie):
        """Fichier > Enregistrer Sous... to `copie`: the box that says the event keeps the old file."""
        self.qovi.menu("Fichier", "Enregistrer Sous...")
        self.qovi.choisir_fichier(copie)
        boite = jusqu_a(self.boite_ouverte, 20, message="la question de l'enregistrement", bureau=self.bureau,
                        nom="question")
        self.bureau.capturer("enregistrer_sous_question")
        return boite

    def boite_ouverte(self):
        """The warning box (GTK names it by its kind, not by its title) that speaks of the event."""
        app = self.qovi.app()
        for i in range(app.get_child_count()):
            f = app.get_child_at_index(i)
            if f is not None and pilote.visible(f) and pilote.role(f) in ("alert", "dialog") and any(
                    "est un tournoi de l'événement" in t for t in pilote.textes(f)):
                return f
        return None

    def repondre(self, boite, libelle):
        b = pilote.bouton(boite, libelle)
        self.assertIsNotNone(b, "bouton « %s » dans %s" % (libelle, pilote.textes(boite)))
        self.bureau.cliquer_element(b)
        jusqu_a(lambda: self.boite_ouverte() is None, 10, message="la question fermée", bureau=self.bureau,
                nom="question")

    def test_la_question_puis_l_onglet_reste_sur_le_fichier_du_compagnon(self):
        dossier = os.path.dirname(self.fichier)

        # Cancelled: nothing copied, the tab as it was.
        annulee = os.path.join(dossier, "A_annulee.dade")
        boite = self.question(annulee)
        texte = "\n".join(pilote.textes(boite))
        self.assertIn("Open de test", texte)
        self.assertIn("A.dade", texte)
        self.assertIn("A_annulee.dade", texte)
        self.repondre(boite, "Annuler")
        self.assertFalse(os.path.exists(annulee))
        self.assertIn("SR : 2", self.qovi.textes("^Qovi"))

        # A copy made, the tab kept on the event's file: a result the companion writes there shows in it.
        copie = os.path.join(dossier, "A_copie.dade")
        self.repondre(self.question(copie), "Garder A.dade ouvert")
        jusqu_a(lambda: os.path.exists(copie), 10, message="la copie écrite", bureau=self.bureau, nom="copie")
        jusqu_a(lambda: "SR : 2" in self.qovi.textes("^Qovi"), 20, message="l'onglet rouvert",
                bureau=self.bureau, nom="rouvert")
        ecrire_resultat(self.fichier, 2, 3, 3, 1)
        jusqu_a(lambda: "SR : 1" in self.qovi.textes("^Qovi"), 20, message="le résultat du compagnon dans l'onglet",
                bureau=self.bureau, nom="resultat")
        self.bureau.capturer("enregistrer_sous_onglet_garde")
        self.assertEqual(pilote.sqlite(copie, "SELECT Rd01Res FROM JOUEUR WHERE Ref=2"), [(0,)])



def petit_disque(dossier):
    """A tmpfs of its own mounted on `dossier`; False where mounting is not allowed."""
    os.makedirs(dossier, exist_ok=True)
    return subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", dossier],
                          capture_output=True, timeout=pilote.DELAI).returncode == 0


def remplir(dossier):
    """Writes until the disk refuses a byte more."""
    for nom, taille in (("remplissage", 4096), ("miettes", 1)):
        fd = os.open(os.path.join(dossier, nom), os.O_WRONLY | os.O_CREAT)
        try:
            while True:
                os.write(fd, b"x" * taille)
        except OSError:
            pass
        finally:
            os.close(fd)


@unittest.skipUnless(QOVI and os.environ.get("QOVI_MODELE_VIERGE"), "qovi et le tournoi vierge")
class DisquePlein(unittest.TestCase):
    def test_le_tournoi_s_ouvre_en_lecture_seule_et_le_dit(self):
        from boite_noire.outils import creer_evenement

        b = Bureau("qovi_ecritures").__enter__()
        self.addCleanup(b.__exit__, None, None, None)
        disque = os.path.join(b.dossier, "disque")
        if not petit_disque(disque):
            self.skipTest("monter un disque de test demande les droits de root")
        self.addCleanup(subprocess.run, ["umount", "-l", disque], capture_output=True)
        _, fichier = creer_evenement(os.path.join(b.dossier, "ev"), 2)
        plein = os.path.join(disque, "A.dade")
        shutil.copyfile(fichier, plein)
        remplir(disque)
        with open(plein, "rb") as f:
            avant = hashlib.sha256(f.read()).hexdigest()

        qovi = Programme(b, QOVI, plein)
        b.attendre_fenetre(r"^Qovi")

        def avis():
            app = qovi.app()
            for i in range(app.get_child_count()):
                f = app.get_child_at_index(i)
                if f is not None and pilote.visible(f) and any("lecture seule (disque plein)" in t
                                                               for t in pilote.textes(f)):
                    return f
            return None

        boite = jusqu_a(avis, 30, message="l'avis de lecture seule", bureau=b, nom="disque_plein")
        b.capturer("disque_plein_avis")
        self.assertFalse(any("database or disk is full" in t for t in pilote.textes(boite)))
        b.touches("Return")
        jusqu_a(lambda: "SR : 2" in qovi.textes("^Qovi"), 20, message="l'onglet en lecture", bureau=b, nom="onglet")
        with open(plein, "rb") as f:
            self.assertEqual(hashlib.sha256(f.read()).hexdigest(), avant)


if __name__ == "__main__":
    unittest.main()
