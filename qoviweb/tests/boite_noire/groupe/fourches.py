"""Two PCs answering as one member are judged on their files: a copy started while PC-B was off that took
results holds the later state, every PC says so in words (which one, how many results since they parted,
the results), the copy's writes are kept beside B's event for the desk's replay, and quitting on the PC
holding the later state is refused; a stale copy answering at B's recorded address does not make the real
B, started elsewhere, the copy. Each beside its control."""

import glob
import os
import shutil

from .copies import SocleCopie, pointage, pointe_en_base, resultat
from .groupe import attendre
from ..outils import Appareil, port_libre, resultat_en_base


def sans_lieu(etat):
    with open(etat, encoding="utf-8") as f:
        lignes = [l for l in f if not l.startswith("lieu")]
    with open(etat, "w", encoding="utf-8") as f:
        f.writelines(lignes)


class Fourches(SocleCopie):

    def double_apres_resultats(self, temoin):
        """B stopped; a copy of its folder (no `lieu`) started elsewhere, which A takes for PC-B; in the
        attack two results are taken there (one on the copy, one through A); B restarted: PC-B seen twice.
        Control: the copy takes none."""
        a = self.compagnons["A"]
        self.compagnons["B"].arreter()
        self.copier("B", "B2", sans_lieu)
        self.assertTrue(attendre(lambda: "PC-B désormais joint à %s" % self.adresse("B2") in a.journal()),
                        a.journal()[-3000:])
        if not temoin:
            self.assertEqual(resultat(self.membres["B2"]["port"], 2, "1-0").statut, 200)
            self.assertTrue(attendre(lambda: resultat(self.membres["A"]["port"], 4, "0-1").statut == 200))
            self.assertNotEqual(resultat_en_base(self.membres["B2"]["fichier"], 4), 0)
        self.compagnons["B"] = self.lancer("B")
        self.assertTrue(attendre(lambda: self.repond("B"), pas=0.02))
        self.assertTrue(attendre(lambda: "deux qoviweb répondent comme PC-B" in a.journal()), a.journal()[-3000:])

    def test_la_copie_tient_l_etat_le_plus_recent(self):
        """L2 and L4: every PC names the copy as holding the later state, with its 2 results; B keeps the
        copy's writes in a named file beside its event; quitting on the copy is refused with that reason."""
        self.double_apres_resultats(False)
        b2 = "« PC-B » à %s" % self.adresse("B2")
        mots = {"A": "Tournoi B : %s tient l'état le plus récent" % b2,
                "B": "Tournoi B : l'autre PC (à %s) tient l'état le plus récent" % self.adresse("B2"),
                "B2": "Tournoi B : ce PC tient l'état le plus récent"}
        for tag, texte in mots.items():
            self.assertTrue(attendre(lambda: texte in self.etat(tag).get("double", "")),
                            (tag, self.etat(tag).get("double")))
            double = self.etat(tag)["double"]
            self.assertIn("2 écritures", double, tag)
            self.assertIn("JOUEUR002 Prénom - JOUEUR003 Prénom : (vide) -> 1-0", double, tag)
            # Word for word the same on both PCs, it would name neither.
            self.assertNotIn("Sur le PC qui n'est pas", double, tag)
        self.assertIn("« Quitter le groupe » sur ce PC, pas sur l'autre PC", self.etat("B")["double"])
        self.assertTrue(attendre(lambda: mots["A"] in self.compagnons["A"].journal()))
        # The way back: the copy's writes beside B's event, named on B's tab.
        dossier = os.path.dirname(self.membres["B"]["evenement"])
        fichiers = glob.glob(os.path.join(dossier, "B_de_*_resultats.log"))
        self.assertEqual(len(fichiers), 1, os.listdir(dossier))
        self.assertIn(fichiers[0], self.etat("B")["double"])
        with open(fichiers[0], encoding="utf-8") as f:
            lignes = [l for l in f if not l.startswith("#")]
        self.assertEqual(len(lignes), 2, lignes)
        # The banner where a write is refused counts them.
        self.assertIn("0 écriture(s) sur ce PC, 2 sur l'autre", Appareil(self.membres["B"]["port"]).get("/api/config").json()["copie"])
        reponse = self.compagnons["B2"].commande("quitter")[0]
        self.assertIn("Ce PC tient l'état le plus récent du tournoi B", reponse)
        self.assertTrue(attendre(lambda: "deux qoviweb répondent comme PC-B" in self.compagnons["C"].journal()))
        # Quitting on B, as the tabs say, keeps every result in the copy's file, now PC-B's.
        self.assertEqual(self.compagnons["B"].commande("quitter")[0], "ok")
        self.assertTrue(attendre(lambda: pointage(self.membres["A"]["port"]).statut == 200))
        self.assertTrue(pointe_en_base(self.membres["B2"]["fichier"], 4))
        self.assertFalse(pointe_en_base(self.membres["B"]["fichier"], 4))
        for blanc in (2, 4):
            self.assertNotEqual(resultat_en_base(self.membres["B2"]["fichier"], blanc), 0, blanc)

    def test_la_copie_tient_l_etat_le_plus_recent_temoin(self):
        """The copy took nothing: the same writes on both, said so, and the copy leaves as before."""
        self.double_apres_resultats(True)
        for tag in ("A", "B", "B2"):
            self.assertTrue(attendre(lambda: "tiennent les mêmes écritures" in self.etat(tag).get("double", "")),
                            (tag, self.etat(tag).get("double")))
        self.assertEqual(self.compagnons["B2"].commande("quitter")[0], "ok")
        self.assertTrue(attendre(lambda: resultat(self.membres["A"]["port"], 2, "1-0").statut == 200))
        self.assertNotEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)

    def hote_au_lieu_note(self, temoin):
        """L1: a copy of B's folder taken before B's last result, served at B's recorded address while B
        is off; B started at another address. Control: nothing at B's address."""
        ancien = self.membres["B"]["port"]
        if not temoin:
            self.copier("B", "D", sans_lieu)
            self.compagnons["D"].arreter()
        self.assertTrue(attendre(lambda: resultat(self.membres["A"]["port"], 2, "1-0").statut == 200))
        # A knows that write: B's next reply to its poll tells it.
        self.assertTrue(attendre(lambda: [m.get("ecritures", {}).get("B", {}).get("n") for m in self.etat("A")["membres"]
                                          if m["nom"] == "PC-B"] == [1]))
        self.compagnons["B"].arreter()
        if not temoin:
            self.membres["D"]["port"] = ancien
            self.compagnons["D"] = self.lancer("D")
            self.assertTrue(attendre(lambda: self.repond("D"), pas=0.02))
        self.membres["B"]["port"] = port_libre()
        self.compagnons["B"] = self.lancer("B")
        self.assertTrue(attendre(lambda: self.repond("B"), pas=0.02))
        b = self.compagnons["B"]
        if temoin:
            self.assertTrue(attendre(lambda: pointage(self.membres["B"]["port"]).statut == 200))
            self.assertTrue(pointe_en_base(self.membres["B"]["fichier"], 4))
            return
        self.assertTrue(attendre(lambda: "ce PC n'en est pas la copie" in b.journal()), b.journal()[-3000:])
        self.assertNotIn("Ce dossier d'événement est une copie", b.journal())
        self.assertIn("Tournoi B : ce PC tient l'état le plus récent", self.etat("B").get("double", ""))
        for port in (self.membres["B"]["port"], self.membres["A"]["port"], ancien):
            self.assertNotEqual(pointage(port).statut, 200, port)
        self.assertFalse(pointe_en_base(self.membres["D"]["fichier"], 4))
        self.assertEqual(resultat_en_base(self.membres["D"]["fichier"], 2), 0)
        self.assertNotEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)

    def test_une_copie_ancienne_a_l_adresse_notee(self):
        self.hote_au_lieu_note(False)

    def test_une_copie_ancienne_a_l_adresse_notee_temoin(self):
        self.hote_au_lieu_note(True)

    def copie_seule(self, temoin):
        """The copy started while B is off keeps asking B's recorded address: with A and C stopped (no PC sees
        the two), B restarted there, the copy finds it, says so and takes no write. Control: B stays off, the
        copy serves its phones."""
        self.compagnons["B"].arreter()
        self.copier("B", "B2", sans_lieu)
        port = self.membres["B2"]["port"]
        self.assertTrue(attendre(lambda: resultat(port, 2, "1-0").statut == 200))
        for tag in "AC":
            self.compagnons[tag].arreter()
        if temoin:
            self.assertTrue(attendre(lambda: pointage(port).statut == 200))
            return
        self.compagnons["B"] = self.lancer("B")
        self.assertTrue(attendre(lambda: self.repond("B"), pas=0.02))
        texte = "un autre qoviweb répond comme ce PC (PC-B) à %s" % self.adresse("B")
        self.assertTrue(attendre(lambda: texte in self.compagnons["B2"].journal()), self.compagnons["B2"].journal()[-2000:])
        self.assertIn("Tournoi B : ce PC tient l'état le plus récent", self.etat("B2")["double"])
        r = pointage(port)
        self.assertEqual(r.statut, 409, r.corps)
        self.assertFalse(pointe_en_base(self.membres["B2"]["fichier"], 4))

    def test_la_copie_retrouve_le_pc_a_son_adresse(self):
        self.copie_seule(False)

    def test_la_copie_retrouve_le_pc_a_son_adresse_temoin(self):
        self.copie_seule(True)

    def copie_au_lieu_note_servie_seule(self, temoin):
        """L1 with the same writes on both: a copy of B's folder served at B's recorded address while B is
        off, B started elsewhere, which steps aside as the copy. "Servir cette copie seule..." on B is
        refused while the other answers there as PC-B (else B's phones and A's relays would take B's results
        into two files); the other stopped and B restarted, B is PC-B again. Control: the other is stopped
        before the arbiter chooses, and B serves its copy on its own."""
        ancien = self.membres["B"]["port"]
        self.copier("B", "D", sans_lieu)
        self.compagnons["D"].arreter()
        self.compagnons["B"].arreter()
        self.membres["D"]["port"] = ancien
        self.compagnons["D"] = self.lancer("D")
        self.assertTrue(attendre(lambda: self.repond("D"), pas=0.02))
        self.membres["B"]["port"] = port_libre()
        self.compagnons["B"] = self.lancer("B")
        self.assertTrue(attendre(lambda: self.repond("B"), pas=0.02))
        b = self.compagnons["B"]
        self.assertTrue(attendre(lambda: "qui répond à %s" % self.adresse("D") in self.etat("B").get("copie", "")),
                        b.journal()[-3000:])
        if temoin:
            self.compagnons["D"].arreter()
            self.assertEqual(b.commande("servir_copie")[0], "ok")
            self.assertTrue(attendre(lambda: pointage(self.membres["B"]["port"]).statut == 200))
            self.assertTrue(pointe_en_base(self.membres["B"]["fichier"], 4))
            return
        reponse = b.commande("servir_copie")[0]
        self.assertIn("« PC-B » répond toujours à %s" % self.adresse("D"), reponse)
        self.assertIn("deux fichiers", reponse)
        r = pointage(self.membres["B"]["port"])
        self.assertEqual(r.statut, 409, r.corps)
        # One file takes B's results: the other's, through A.
        self.assertTrue(attendre(lambda: resultat(self.membres["A"]["port"], 2, "1-0").statut == 200))
        self.assertNotEqual(resultat_en_base(self.membres["D"]["fichier"], 2), 0)
        self.assertEqual(resultat_en_base(self.membres["B"]["fichier"], 2), 0)
        self.assertFalse(pointe_en_base(self.membres["B"]["fichier"], 4))
        # The way the refusal gives: the other stopped, B restarted takes its place back.
        self.compagnons["D"].arreter()
        b.arreter()
        self.compagnons["B"] = self.lancer("B")
        self.assertTrue(attendre(lambda: self.repond("B"), pas=0.02))
        self.assertTrue(attendre(lambda: pointage(self.membres["A"]["port"]).statut == 200))
        self.assertTrue(pointe_en_base(self.membres["B"]["fichier"], 4))
        self.assertFalse(pointe_en_base(self.membres["D"]["fichier"], 4))

    def test_copie_au_lieu_note_servie_seule(self):
        self.copie_au_lieu_note_servie_seule(False)

    def test_copie_au_lieu_note_servie_seule_temoin(self):
        self.copie_au_lieu_note_servie_seule(True)

    def ancien_b_apres_redemarrage_de_a(self, redemarrer_a):
        """A relays a write into B; B is replaced by an older copy of its own folder (at its own path and
        port). A refuses to relay into it, having known the later state: also across its own restart, from
        what its state file kept (the attack), as it does without one (the control)."""
        dossier = os.path.dirname(self.membres["B"]["evenement"])
        avant = os.path.join(self.dossier, "B_avant")
        shutil.copytree(dossier, avant)
        self.assertTrue(attendre(lambda: resultat(self.membres["A"]["port"], 2, "1-0").statut == 200))
        self.assertTrue(attendre(lambda: [m.get("ecritures", {}).get("B", {}).get("n") for m in self.etat("A")["membres"]
                                          if m["nom"] == "PC-B"] == [1]))
        self.compagnons["B"].arreter()
        if redemarrer_a:
            self.compagnons["A"].arreter()
        shutil.rmtree(dossier)
        shutil.copytree(avant, dossier)
        self.compagnons["B"] = self.lancer("B")
        self.assertTrue(attendre(lambda: self.repond("B"), pas=0.02))
        if redemarrer_a:
            self.compagnons["A"] = self.lancer("A")
            self.assertTrue(attendre(lambda: self.repond("A"), pas=0.02))
            # From its first instant: a relay waits for the start's poll of B.
            r = resultat(self.membres["A"]["port"], 4, "0-1")
            self.assertEqual(r.statut, 409, r.corps)
            self.assertIn("plus ancien", r.json()["erreur"])
        a = self.compagnons["A"]
        texte = "PC-B répond avec un état du tournoi B plus ancien que celui que le groupe connaît"
        self.assertTrue(attendre(lambda: texte in a.journal()), a.journal()[-3000:])
        r = resultat(self.membres["A"]["port"], 4, "0-1")
        self.assertEqual(r.statut, 409, r.corps)
        self.assertIn("plus ancien", r.json()["erreur"])
        for blanc in (2, 4):
            self.assertEqual(resultat_en_base(self.membres["B"]["fichier"], blanc), 0, blanc)

    def test_copie_ancienne_apres_redemarrage(self):
        self.ancien_b_apres_redemarrage_de_a(True)

    def test_copie_ancienne_apres_redemarrage_temoin(self):
        self.ancien_b_apres_redemarrage_de_a(False)
