"""One tournament's file away while served (moved, a named pipe in its place, text written over it): the
event's list is still served with that tournament marked unreadable, the other tournament's pages work, and
the file put back is served again. Each case beside its control, the file left readable."""

import os
import shutil
import tempfile
import unittest

from .outils import MOT_DE_PASSE, Appareil, Serveur, evenement_a_et_b, jusqu_a


def deplacer(chemin):
    os.rename(chemin, chemin + ".ailleurs")
    return lambda: os.rename(chemin + ".ailleurs", chemin)


def tube(chemin):
    os.rename(chemin, chemin + ".ailleurs")
    os.mkfifo(chemin)

    def remettre():
        os.remove(chemin)
        os.rename(chemin + ".ailleurs", chemin)
    return remettre


def texte(chemin):
    shutil.copyfile(chemin, chemin + ".ailleurs")
    with open(chemin, "w", encoding="utf-8") as f:
        f.write("ceci n'est pas un tournoi\n" * 50)
    return lambda: os.replace(chemin + ".ailleurs", chemin)


class TournoiAbsent(unittest.TestCase):
    """An event of A and B on one headless companion; B's file is what goes away."""

    def setUp(self):
        self.dossier = tempfile.mkdtemp(prefix="qoviweb_absent_")
        appdata = os.path.join(self.dossier, "appdata")
        os.makedirs(appdata)
        self.evenement, _ = evenement_a_et_b(os.path.join(self.dossier, "ev"))
        self.fichier_b = os.path.join(os.path.dirname(self.evenement), "B.dade")
        self.serveur = Serveur(self.evenement, appdata)
        self.addCleanup(shutil.rmtree, self.dossier, ignore_errors=True)
        self.addCleanup(self.serveur.arreter)
        self.appareil = Appareil(self.serveur.port, "Table 1")

    def tournois(self):
        r = self.appareil.get("/api/config")
        self.assertEqual(r.statut, 200, r.corps)
        return {t["tag"]: t for t in r.json()["tournois"]}

    def test_fichier_absent(self):
        for nom, retirer in (("deplace", deplacer), ("tube", tube), ("texte", texte), ("temoin", None)):
            with self.subTest(nom):
                self.assertEqual(self.appareil.get("/api/ronde/B").statut, 200)
                remettre = retirer(self.fichier_b) if retirer else None
                try:
                    if remettre:
                        self.assertTrue(jusqu_a(lambda: self.tournois()["B"].get("illisible"), "B marqué"))
                    tournois = self.tournois()
                    self.assertEqual(list(tournois), ["A", "B"])
                    self.assertNotIn("illisible", tournois["A"])
                    if remettre:
                        self.assertIn("Tournoi B illisible", tournois["B"]["illisible"])
                        self.assertEqual(self.appareil.get("/api/ronde/B").statut, 503)
                    else:
                        self.assertNotIn("illisible", tournois["B"])
                    ronde = self.appareil.get("/api/ronde/A")
                    self.assertEqual(ronde.statut, 200, ronde.corps)
                    self.assertTrue(ronde.json()["data"], ronde.corps)
                    joueurs = self.appareil.get("/api/joueurs")
                    self.assertEqual(joueurs.statut, 200, joueurs.corps)
                    tags = {j["trn"] for j in joueurs.json()["data"]}
                    self.assertEqual(tags, {"A"} if remettre else {"A", "B"})
                finally:
                    if remettre:
                        remettre()
                self.assertTrue(jusqu_a(lambda: "illisible" not in self.tournois()["B"], "B servi de nouveau"))


ILLISIBLE = ("Tournoi A illisible sur le PC du serveur : demande non traitée, rien n'est enregistré ; prévenez "
             "l'arbitre. / Tournament A unreadable on the server's PC: request not served, nothing saved; tell "
             "the arbiter.")


def dossier(chemin):
    os.remove(chemin)
    os.mkdir(chemin)


def fifo(chemin):
    if os.path.exists(chemin):
        os.remove(chemin)
    os.mkfifo(chemin)


class AbimeAuLancement(unittest.TestCase):
    """What lies at A's file, its write note or the note's lock when the companion starts, each shape no regular
    file: the companion listens, answers A's pages and writes 503 with A marked unreadable and the cause in its
    log, serves B, and ends on SIGTERM; beside the control, the file moved away."""

    def test_formes(self):
        note = ".A.qovi.ecriture"
        formes = (
            ("fichier déplacé", "A.dade", lambda c: os.rename(c, c + ".ailleurs"), "Fichier introuvable"),
            ("fichier en dossier", "A.dade", dossier, "Ce n'est pas un fichier de tournoi mais un dossier"),
            ("fichier en tube", "A.dade", fifo, "Ce n'est pas un fichier de tournoi mais un tube nommé"),
            ("note en tube", note, fifo, note + " n'est pas un fichier mais un tube nommé"),
            ("verrou de la note en tube", "." + note + ".lock", fifo,
             "." + note + ".lock n'est pas un fichier mais un tube nommé"),
            ("verrou de la note en dossier", "." + note + ".lock", os.mkdir,
             "." + note + ".lock n'est pas un fichier mais un dossier"),
        )
        for nom, cible, abimer, cause in formes:
            with self.subTest(nom):
                racine = tempfile.mkdtemp(prefix="qoviweb_lancement_")
                self.addCleanup(shutil.rmtree, racine, ignore_errors=True)
                appdata = os.path.join(racine, "appdata")
                os.makedirs(appdata)
                evenement, _ = evenement_a_et_b(os.path.join(racine, "ev"))
                abimer(os.path.join(os.path.dirname(evenement), cible))
                serveur = Serveur(evenement, appdata)
                try:
                    self.assertIn(cause, serveur.journal(cause))
                    appareil = Appareil(serveur.port, "Table 1")
                    config = appareil.get("/api/config").json()
                    tournois = {t["tag"]: t for t in config["tournois"]}
                    self.assertIn("Tournoi A illisible", tournois["A"].get("illisible", ""), config)
                    self.assertNotIn("illisible", tournois["B"])
                    for r in (appareil.get("/api/ronde/A"),
                              appareil.post("/api/pointage", {"tag": "A", "ref": 2, "pointe": True})):
                        self.assertEqual((r.statut, r.json().get("erreur")), (503, ILLISIBLE), r.corps)
                    self.assertEqual(appareil.get("/api/ronde/B").statut, 200)
                finally:
                    self.assertEqual(serveur.arreter(), 0)

    def test_verrou_de_la_note_en_dossier_pendant_le_service(self):
        """Made while served: a phone's write is refused 503 naming the lock in the log, never a 500; the
        tournament is served again once the folder is gone."""
        racine = tempfile.mkdtemp(prefix="qoviweb_verrou_")
        self.addCleanup(shutil.rmtree, racine, ignore_errors=True)
        appdata = os.path.join(racine, "appdata")
        os.makedirs(appdata)
        evenement, _ = evenement_a_et_b(os.path.join(racine, "ev"))
        serveur = Serveur(evenement, appdata)
        self.addCleanup(serveur.arreter)
        appareil = Appareil(serveur.port, "Table 1")
        self.assertEqual(appareil.post("/api/pointage", {"tag": "A", "ref": 2, "pointe": True}).statut, 200)
        verrou = os.path.join(os.path.dirname(evenement), "..A.qovi.ecriture.lock")
        if os.path.exists(verrou):
            os.remove(verrou)
        os.mkdir(verrou)
        r = appareil.post("/api/pointage", {"tag": "A", "ref": 2, "pointe": False})
        self.assertEqual((r.statut, r.json().get("erreur")), (503, ILLISIBLE), r.corps)
        self.assertIn("..A.qovi.ecriture.lock n'est pas un fichier mais un dossier",
                      serveur.journal("n'est pas un fichier mais un dossier"))
        self.assertEqual(appareil.get("/api/ronde/B").statut, 200)
        os.rmdir(verrou)
        self.assertTrue(jusqu_a(lambda: appareil.post("/api/pointage", {"tag": "A", "ref": 2, "pointe": False})
                                .statut == 200, "A servi de nouveau"))


if __name__ == "__main__":
    unittest.main()


class EvenementModifie(unittest.TestCase):
    """A headless companion serving A and B: the event file rewritten at the desk is served as it now
    stands, as the window's reload does; a file caught unreadable leaves the event served as it was."""

    def setUp(self):
        self.dossier = tempfile.mkdtemp(prefix="qoviweb_modifie_")
        appdata = os.path.join(self.dossier, "appdata")
        os.makedirs(appdata)
        self.evenement, _ = evenement_a_et_b(os.path.join(self.dossier, "ev"))
        with open(self.evenement, encoding="utf-8") as f:
            self.a_et_b = f.read()
        self.ecrire(self.a_et_b.replace("    - B;B.dade;;_;2\n", ""))
        self.serveur = Serveur(self.evenement, appdata)
        self.addCleanup(shutil.rmtree, self.dossier, ignore_errors=True)
        self.addCleanup(self.serveur.arreter)

    def ecrire(self, texte):
        with open(self.evenement, "w", encoding="utf-8") as f:
            f.write(texte)

    def tags(self):
        return {t["tag"] for t in Appareil(self.serveur.port).get("/api/config").json()["tournois"]}

    def test_tournoi_ajoute_puis_fichier_illisible(self):
        self.assertEqual(self.tags(), {"A"})
        self.ecrire(self.a_et_b)
        jusqu_a(lambda: self.tags() == {"A", "B"}, "le tournoi B ajouté à l'événement servi")
        self.assertEqual(Appareil(self.serveur.port).get("/api/ronde/B").statut, 200)
        self.ecrire("[event\nname = ")
        texte = "Chargement de %s impossible" % self.evenement
        self.assertIn(texte, self.serveur.journal(texte))
        self.assertEqual(self.tags(), {"A", "B"})
        self.ecrire(self.a_et_b.replace("    - A;A.dade;;_;1\n", ""))
        jusqu_a(lambda: self.tags() == {"B"}, "le tournoi A retiré de l'événement")
