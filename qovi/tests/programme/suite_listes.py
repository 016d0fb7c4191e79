"""The parameterised list of the desktop manager as built, with the web companion beside it: a player checked in
on a phone while the list's window is open is not printed among those not checked in, whether the window was
opened from the Editions menu or from the event's menu."""

import json
import os
import shutil
import sqlite3
import sys
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
QOVIWEB = os.environ.get("QOVIWEB_PROGRAMME", "")
MODELE = os.environ.get("QOVI_MODELE_VIERGE", "")
JOUEURS = ["J%02d" % (i + 1) for i in range(13)]
POINTES = 3  # J01-J03 checked in at the start


def ref(i):
    return i + 2


@unittest.skipUnless(QOVI and QOVIWEB and MODELE, "les deux programmes et le tournoi vierge")
class ListeParametree(unittest.TestCase):
    def setUp(self):
        self.bureau = b = Bureau(os.path.join("qovi_listes", self._testMethodName)).__enter__()
        self.addCleanup(b.__exit__, None, None, None)
        self.dossier = os.path.join(b.dossier, "ev")
        os.makedirs(self.dossier)
        self.evenement = os.path.join(self.dossier, "event.xni")
        with open(self.evenement, "w", encoding="utf-8") as f:
            f.write("[event]\nname = Open des listes\ntournois = [\n    - A;A.dade;;_;1\n]\n")
        self.chemin = os.path.join(self.dossier, "A.dade")
        shutil.copyfile(MODELE, self.chemin)
        with sqlite3.connect(self.chemin) as base:
            for i, nom in enumerate(JOUEURS):
                base.execute("INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo, Pointe) VALUES (?, ?, 'P', ?, ?)",
                             (ref(i), nom, 2200 - 50 * i, 1 if i < POINTES else 0))
        # The alphabetical model is the one the window shows first.
        with open(os.path.join(b.env["APPDATA"], "brisquel", "qovi", "config.json"), "w") as f:
            json.dump({"verif_maj": False, "custom_list": "Liste alphabétique"}, f)
        self.ouvertures = b.noter_ouvertures()

    def compagnon(self):
        """A device on the companion serving the event headless."""
        sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                        "qoviweb", "tests"))
        from boite_noire.outils import Appareil, Serveur

        serveur = Serveur(self.evenement, os.path.join(self.bureau.dossier, "web"))
        self.addCleanup(serveur.arreter)
        return Appareil(serveur.port, "Table 1")

    def listes_ouvertes(self):
        if not os.path.exists(self.ouvertures):
            return []
        with open(self.ouvertures, encoding="utf-8") as f:
            return [l.strip() for l in f if l.strip().endswith(".htm")]

    def par_le_menu_editions(self, qovi):
        qovi.menu("Editions", "Liste paramétrée...")

    def par_le_menu_evenement(self, qovi):
        b = self.bureau
        qovi.menu("Événement", "Ouvrir un événement...")
        qovi.choisir_fichier(self.evenement)
        jusqu_a(lambda: any("Open des listes" in t for t in pilote.textes(qovi.app())), message="page de l'événement",
                bureau=b, nom="evenement")
        qovi.menu("Événement", "Joueurs de l'événement")
        qovi.menu("Événement", "Liste paramétrée...")

    def test_ouverte_par_le_menu_editions(self):
        self.cas(self.par_le_menu_editions, 12)

    def test_ouverte_par_le_menu_de_l_evenement(self):
        self.cas(self.par_le_menu_evenement, 11)

    def cas(self, ouvrir, i):
        """The window opened, its players filter set to "Non Pointés", J<i+1> checked in on a phone, then
        "Créer la liste": the list names every player not checked in but him."""
        b = self.bureau
        telephone = self.compagnon()
        qovi = Programme(b, QOVI, self.chemin)
        principale = b.attendre_fenetre(r"^Qovi(?! - Reprendre)")
        b.dimensionner(principale)
        jusqu_a(lambda: "Joueurs" in qovi.textes("^Qovi"), message="l'onglet du tournoi", bureau=b, nom="onglet")
        ouvrir(qovi)
        fenetre = qovi.fenetre("Liste paramétrée")
        joueurs = jusqu_a(lambda: pilote.champ_apres(fenetre, "Joueurs", roles=("combo box",)),
                          message="le filtre des joueurs", bureau=b, nom="filtre")
        b.cliquer_element(joueurs)
        b.choisir_dans_menu(qovi.app(), "Non Pointés")
        jusqu_a(lambda: pilote.nom(joueurs) == "Non Pointés", message="« Non Pointés » choisi", bureau=b, nom="filtre")

        reponse = telephone.post("/api/pointage", {"tag": "A", "ref": ref(i), "pointe": True})
        self.assertEqual(reponse.statut, 200, reponse.corps)
        self.assertEqual(pilote.sqlite(self.chemin, "SELECT Pointe FROM JOUEUR WHERE Ref = ?", ref(i)), [(1,)])
        avant = len(self.listes_ouvertes())
        b.cliquer_element(pilote.bouton(fenetre, "Créer la liste"))
        liste = jusqu_a(lambda: self.listes_ouvertes()[avant:], message="la liste créée", bureau=b, nom="liste")[0]
        b.capturer("liste_creee")
        with open(liste, encoding="utf-8", errors="replace") as f:
            page = f.read()
        listes = [nom for nom in JOUEURS if nom + " P" in page]
        attendus = [nom for k, nom in enumerate(JOUEURS) if k >= POINTES and k != i]
        self.assertEqual(listes, attendus, "J%02d pointé au téléphone" % (i + 1))


if __name__ == "__main__":
    unittest.main()
