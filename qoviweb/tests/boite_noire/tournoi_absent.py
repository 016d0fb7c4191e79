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


if __name__ == "__main__":
    unittest.main()
