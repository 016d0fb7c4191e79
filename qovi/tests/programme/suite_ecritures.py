"""Writes of the desktop manager that meet another program writing the same file: save-as of a tournament
of an event, whose companion goes on writing the file under its old name."""

import os
import sqlite3
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")


def ecrire_resultat(fichier, blanc, noir, code_blanc, code_noir):
    """A result written by another program, as the companion does for a phone: one transaction."""
    with sqlite3.connect(fichier, timeout=10) as base:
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


if __name__ == "__main__":
    unittest.main()
