"""Board numbers and late entrants on the desktop manager as built: round 3 paired, its sheet printed and read
by a phone, then a round-2 result corrected from the keypad: the boards stay where the sheet put them, on
screen, on a new sheet and on the phone, and the arbiter is told that round 3 was paired on the old score.
A player typed after round 1: checked in, asked what his missed round gets, and not asked about again. A keypad
result whose journal line cannot be written waits in the user's data folder for the next start."""

import html.parser
import os
import glob
import shutil
import sqlite3
import subprocess
import sys
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
QOVIWEB = os.environ.get("QOVIWEB_PROGRAMME", "")
MODELE = os.environ.get("QOVI_MODELE_VIERGE", "")
NOMS = ["ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT", "GOLF", "HOTEL"]


def creer_tournoi(chemin, rondes, pointes=False, ronde_active=1):
    """A Swiss of len(NOMS) players from the blank model, ratings 2000 down by 100, with the rounds given as
    {round: [(white, black, white's code)]} by player index; Ref of player i is i + 2."""
    shutil.copyfile(MODELE, chemin)
    with sqlite3.connect(chemin) as base:
        for i, nom in enumerate(NOMS):
            base.execute("INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo, Pointe) VALUES (?, ?, 'P', ?, ?)",
                         (i + 2, nom, 2000 - 100 * i, 1 if pointes else 0))
        for r, jeux in rondes.items():
            for blanc, noir, code in jeux:
                for ref, adv, cl, res in ((blanc, noir, "B", code), (noir, blanc, "N", 4 - code)):
                    base.execute("UPDATE JOUEUR SET Rd%02dCl = ?, Rd%02dAdv = ?, Rd%02dRes = ? WHERE Ref = ?" % (r, r, r),
                                 (cl, adv + 2, res, ref + 2))
        for variable, valeur in (("NbrRondes", "5"), ("RondeActive", str(ronde_active))):
            base.execute("UPDATE INFO SET [Value] = ? WHERE Variable = ?", (valeur, variable))


class Cellules(html.parser.HTMLParser):
    """The rows of an edition's table, as lists of cell texts."""

    def __init__(self):
        super().__init__()
        self.lignes, self.ligne, self.cellule = [], None, None

    def handle_starttag(self, balise, attributs):
        if balise == "tr":
            self.ligne = []
        elif balise == "td" and self.ligne is not None:
            self.cellule = ""

    def handle_endtag(self, balise):
        if balise == "td" and self.cellule is not None:
            self.ligne.append(self.cellule.strip())
            self.cellule = None
        elif balise == "tr" and self.ligne:
            self.lignes.append(self.ligne)
            self.ligne = None

    def handle_data(self, donnees):
        if self.cellule is not None:
            self.cellule += donnees


@unittest.skipUnless(QOVI and MODELE, "QOVI_PROGRAMME et le tournoi vierge")
class Tables(unittest.TestCase):
    def setUp(self):
        self.bureau = Bureau("qovi_tables").__enter__()
        self.addCleanup(self.bureau.__exit__, None, None, None)
        self.dossier = os.path.join(self.bureau.dossier, "ev")
        os.makedirs(self.dossier)
        self.chemin = os.path.join(self.dossier, "A.dade")

    def lancer(self):
        b = self.bureau
        self.qovi = Programme(b, QOVI, self.chemin)
        principale = b.attendre_fenetre(r"^Qovi(?! - Reprendre)")
        b.dimensionner(principale)
        jusqu_a(lambda: "Rondes" in self.qovi.textes("^Qovi"), 20, message="l'onglet du tournoi", bureau=b,
                nom="onglet")
        self.principale = principale

    def ronde(self, n):
        return {nom: (cl, adv, res) for nom, cl, adv, res in pilote.sqlite(
            self.chemin, "SELECT Nom, Rd%02dCl, Rd%02dAdv, Rd%02dRes FROM JOUEUR WHERE Ref > 1" % (n, n, n))}

    def boite(self, morceau, delai=20):
        return pilote.fenetre_montrant(self.qovi, morceau, self.bureau, delai)

    def feuille(self, ronde):
        """Editions > Appariements par Table: (board, White, Black) of each line of the sheet written."""
        page = os.path.join(self.dossier, "out", "A_T%02d.htm" % ronde)
        if os.path.exists(page):
            os.remove(page)
        self.qovi.menu("Editions", "Appariements par Table")
        def entiere():
            with open(page, encoding="utf-8", errors="replace") as f:
                return f.read().rstrip().lower().endswith("</html>")
        jusqu_a(lambda: os.path.exists(page) and entiere(), message="la feuille écrite entière",
                bureau=self.bureau, nom="feuille")
        lecteur = Cellules()
        with open(page, encoding="utf-8", errors="replace") as f:
            lecteur.feed(f.read())
        return [(l[0], l[2], l[5]) for l in lecteur.lignes if len(l) >= 6]

    def table_a_l_ecran(self, nom):
        """The player found by name (F4) in the active round, his table copied as the tab shows it."""
        b = self.bureau
        b.activer(self.principale)
        b.mettre_au_presse_papiers("")
        copie = b.chercher(nom)
        b.touches("Escape")
        cellules = copie.strip().split("\t")
        return cellules[0], cellules[2], cellules[4]

    def test_une_correction_ne_deplace_aucune_table(self):
        b = self.bureau
        # After two rounds ALPHA and BRAVO have 2 points, CHARLIE to FOXTROT one, GOLF and HOTEL none.
        creer_tournoi(self.chemin, {1: [(0, 4, 3), (5, 1, 1), (2, 6, 3), (7, 3, 1)],
                                    2: [(0, 2, 3), (1, 3, 3), (4, 6, 3), (5, 7, 3)]}, ronde_active=3)
        with open(os.path.join(self.dossier, "event.xni"), "w", encoding="utf-8") as f:
            f.write("[event]\nname = Open des tables\ntournois = [\n    - A;A.dade;;_;1\n]\n")
        self.lancer()
        self.qovi.menu("Tournoi", "Apparier")
        jusqu_a(lambda: all(cl in ("B", "N") for cl, _, _ in self.ronde(3).values()), 30,
                message="ronde 3 appariée", bureau=b, nom="ronde_3")
        imprimee = self.feuille(3)
        b.capturer("ronde_3_imprimee")
        self.assertEqual(len(imprimee), 4, imprimee)
        ecran = {nom: self.table_a_l_ecran(nom) for nom in ("CHARLIE", "DELTA")}
        for no, blanc, noir in imprimee:
            for nom in ecran:
                if nom in (blanc.split(" ")[0], noir.split(" ")[0]):
                    self.assertEqual(ecran[nom][0], no, "%s à l'écran et sur la feuille" % nom)
        telephone = self.telephone() if QOVIWEB else None
        if telephone:
            self.assertEqual(telephone(), [(no, b_.split(" ")[0], n.split(" ")[0]) for no, b_, n in imprimee])

        # Round 2, BRAVO's 1-0 against DELTA corrected to a draw from the keypad.
        b.cliquer_element(pilote.bouton(self.qovi.app(), "<"))
        jusqu_a(lambda: self.table_a_l_ecran("BRAVO")[1:] == ("BRAVO P", "DELTA P"), 20,
                message="la ronde 2 montrée", bureau=b, nom="ronde_2")
        b.chercher("BRAVO")
        b.touches("KP_3")
        remplacer = self.boite("Remplacer le résultat ?")
        b.capturer("correction")
        b.cliquer_element(pilote.bouton(remplacer, "Oui"))
        jusqu_a(lambda: self.ronde(2)["BRAVO"][2] == 2, 10, message="la nulle enregistrée", bureau=b,
                nom="correction")
        remarque = ("la ronde 3 est déjà appariée avec l'ancien score de BRAVO P et de DELTA P ; "
                    "les tables ne changent pas")
        jusqu_a(lambda: any(remarque in t for t in pilote.textes(self.qovi.app())), 10,
                message="la remarque sur la ronde 3", bureau=b, nom="remarque")
        b.capturer("remarque_ronde_3")

        b.cliquer_element(pilote.bouton(self.qovi.app(), ">"))
        jusqu_a(lambda: pilote.ronde_montree(self.qovi.app()) == 3, message="la ronde 3 montrée", bureau=b,
                nom="ronde_3")
        self.assertEqual(self.feuille(3), imprimee, "la nouvelle feuille garde les tables imprimées")
        for nom, avant in ecran.items():
            self.assertEqual(self.table_a_l_ecran(nom), avant, "%s à la même table à l'écran" % nom)
        if telephone:
            self.assertEqual(telephone(), [(no, b_.split(" ")[0], n.split(" ")[0]) for no, b_, n in imprimee])
        b.capturer("ronde_3_apres_correction")

    def test_une_saisie_que_le_journal_ne_prend_pas_attend_le_lancement_suivant(self):
        """out/ read-only: a keypad result is written to the file and told; its journal line waits in the user's
        data folder, and the next start writes it to the journal once out/ can be written."""
        b = self.bureau
        creer_tournoi(self.chemin, {})
        with sqlite3.connect(self.chemin) as base:
            for blanc, noir in ((0, 4), (5, 1), (2, 6), (7, 3)):
                for ref, adv, cl in ((blanc, noir, "B"), (noir, blanc, "N")):
                    base.execute("UPDATE JOUEUR SET Rd01Cl = ?, Rd01Adv = ?, Rd01Res = 0 WHERE Ref = ?",
                                 (cl, adv + 2, ref + 2))
        out = os.path.join(self.dossier, "out")
        os.makedirs(out)
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "ro,size=1m", "tmpfs", out], capture_output=True,
                          timeout=pilote.DELAI).returncode != 0:
            self.skipTest("monter un dossier en lecture seule demande les droits de root")
        self.addCleanup(subprocess.run, ["umount", "-l", out], capture_output=True)
        self.lancer()
        b.chercher("ALPHA")
        b.touches("KP_1")
        avis = self.boite("pas encore dans le journal")
        b.capturer("journal_impossible")
        b.cliquer_element(pilote.bouton(avis, "Valider"))
        self.assertEqual(self.ronde(1)["ALPHA"][2], 3)
        attente = glob.glob(os.path.join(b.env["APPDATA"], "brisquel", "qovi", "journal_en_attente", "*.json"))
        self.assertEqual(len(attente), 1, "la ligne attend dans le dossier de l'utilisateur")
        self.qovi.menu("Fichier", "Quitter")
        jusqu_a(lambda: not self.qovi.vivant(), message="fin de qovi", bureau=b, nom="fin")

        subprocess.run(["umount", "-l", out], capture_output=True, timeout=pilote.DELAI)
        journal = os.path.join(out, "A_resultats.log")
        self.lancer()
        jusqu_a(lambda: os.path.exists(journal) and "ALPHA" in open(journal, encoding="utf-8").read(),
                message="la ligne ajoutée au journal", bureau=b, nom="journal_rattrape")
        with open(journal, encoding="utf-8") as f:
            lignes = [l for l in f.read().splitlines() if "ALPHA" in l and not l.startswith("#")]
        self.assertEqual(len(lignes), 1, lignes)
        self.assertEqual(glob.glob(os.path.dirname(attente[0]) + "/*.json"), [])

    def telephone(self):
        """The companion serving the event headless; returns the reader of round 3 as a phone gets it."""
        sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                        "qoviweb", "tests"))
        from boite_noire.outils import Appareil, Serveur

        serveur = Serveur(os.path.join(self.dossier, "event.xni"), self.bureau.env["APPDATA"])
        self.addCleanup(serveur.arreter)

        def lire():
            r = Appareil(serveur.port).get("/api/ronde/A?ronde=3")
            self.assertEqual(r.statut, 200, r.corps)
            return [(e["table_txt"], e["blanc"]["nom"].split(" ")[0], e["noir"]["nom"].split(" ")[0])
                    for e in r.json()["data"]]
        return lire

    def test_un_joueur_saisi_en_cours_de_tournoi(self):
        b = self.bureau
        # Round 1 played, every player checked in at the start.
        creer_tournoi(self.chemin, {1: [(0, 4, 3), (5, 1, 1), (2, 6, 3), (7, 3, 2)]}, pointes=True)
        self.lancer()
        b.activer(self.principale)
        b.touches("F5")
        jusqu_a(lambda: pilote.bouton(self.qovi.app(), "Inscrire"), 10, message="la fiche du nouveau joueur",
                bureau=b, nom="fiche")
        champ_de = lambda libelle: jusqu_a(lambda: pilote.champ_apres(self.qovi.app(), libelle), 10,
                                           message=libelle, bureau=b, nom="fiche")
        for libelle, valeur in (("Nom :", "INDIA"), ("Prénom :", "Paul"), ("Né le :", "01/01/1990")):
            b.donner_le_clavier(champ_de(libelle))
            b.taper(valeur)
        b.cliquer_element(champ_de("Sexe :"))
        b.choisir_dans_menu(self.qovi.app(), "M - Masculin")
        b.touches("Return")
        question = self.boite("arrive après la ronde 1")
        b.capturer("rondes_manquees")
        self.assertIn("INDIA Paul arrive après la ronde 1, déjà appariée.\nQue reçoit-il pour cette ronde ?",
                      pilote.textes(question))
        b.cliquer_element(pilote.bouton(question, "0 point (absent)"))
        india = lambda: pilote.sqlite(self.chemin, "SELECT Pointe, Rd01Cl, Rd01Res, Rd02Cl FROM JOUEUR "
                                                   "WHERE Nom = 'INDIA'")
        jusqu_a(lambda: india() and india()[0][1] == "F", 10, message="la ronde 1 d'INDIA", bureau=b, nom="india")
        self.assertEqual(india()[0][:3], (1, "F", 0), "pointé, ronde 1 : forfait sans point")

        # Round 2, shown since round 1 is complete: paired at once, no question about check-in.
        self.qovi.menu("Tournoi", "Apparier")
        jusqu_a(lambda: india()[0][3] in ("B", "N"), 30, message="ronde 2 appariée sans question", bureau=b,
                nom="ronde_2")
        self.assertFalse(any("non pointé" in t for t in pilote.textes(self.qovi.app())))
        b.capturer("ronde_2_appariee")


if __name__ == "__main__":
    unittest.main()
