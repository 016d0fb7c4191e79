"""A venue drawn at random from a seed: A, B and C formed, each serving its own tournament, and steps drawn among
phones posting results on any member for any tournament, a member paused (SIGSTOP) then resumed, a member
killed then restarted, a copy of B's folder (its state file without `lieu`) started beside B or stopped, and
C leaving the group (server running, or stopped and restarted) then joining again. Every start is made under
phones posting on its port from the instant it accepts, so that the moment before a start's check ends is
drawn too. After each step: every result acknowledged to a phone is in its tournament's file with its value
(or a later value whose post went unanswered), no file's journal holds more lines than the results posted
that may have been written there, the copy acknowledged nothing and its file is as it was copied, before its
start. The copy starts only while B runs: one started while B is off is taken for B until B is back
(docs/web-groups.md, Limit).

    QOVIWEB_SALLE_GRAINE=<seed> QOVIWEB_SALLE_PAS=<steps>   (defaults: 1 and 12)
"""

import os
import random
import shutil
import signal
import sqlite3

from .copies import CopieSousLeMemeNom, OutilsCopies, Telephones, corps_resultat
from .groupe import SocleGroupe, attendre
from .sorties import OutilsSorties
from ..outils import Appareil, journal_des_saisies

VALEURS = {"1-0": 3, "0-1": 1, "X-X": 2}
# A player's result stands once entered: enough boards that most posts find one still open.
PLANCHES = tuple(range(2, 2 + 2 * 40, 2))


def lignes_du_fichier(fichier):
    with sqlite3.connect(fichier) as base:
        return base.execute("SELECT Ref, Rd01Res, Pointe FROM JOUEUR ORDER BY Ref").fetchall()


class SalleSemee(OutilsCopies, OutilsSorties, SocleGroupe):
    def setUp(self):
        super().setUp()
        self.demarrer("ABC")
        for tag in "ABC":
            self.compagnons[tag].arreter()
            with sqlite3.connect(self.membres[tag]["fichier"]) as base:
                for blanc in PLANCHES[2:]:
                    for ref, adv, cl in ((blanc, blanc + 1, "B"), (blanc + 1, blanc, "N")):
                        base.execute("INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo, Rd01Cl, Rd01Adv, Rd01Res) "
                                     "VALUES (?, ?, ?, 1500, ?, ?, 0)", (ref, "JOUEUR%03d" % ref, "Prénom", cl, adv))
            self.compagnons[tag] = self.lancer(tag)
            self.assertTrue(attendre(lambda: self.repond(tag), pas=0.02))
        self.former("ABC")
        self.hasard = random.Random(int(os.environ.get("QOVIWEB_SALLE_GRAINE") or 1))
        self.pas = int(os.environ.get("QOVIWEB_SALLE_PAS") or 12)
        # (tag, white) -> [(value, acknowledged)] in the order posted.
        self.envois = {}
        self.copie = None  # the copy's rows and journal length as copied, while it runs
        self.figures = {"acquittés": 0, "refusés": 0, "sans réponse": 0}
        self.causes = {}

    # The steps.

    def poster(self, arrets=()):
        """A few phones post, each on a member that runs and for a tournament whose owner runs."""
        entrees = [t for t in "ABC" if t not in arrets] + (["B2"] if self.copie else [])
        cibles = [t for t in "ABC" if t not in arrets]
        for _ in range(4):
            sur, tag = self.hasard.choice(entrees), self.hasard.choice(cibles)
            blanc, res = self.hasard.choice(PLANCHES), self.hasard.choice(list(VALEURS))
            try:
                r = Appareil(self.membres[sur]["port"], "Téléphone").post("/api/resultat", corps_resultat(blanc, res, tag))
            except OSError:
                r = None
            self.noter(sur, tag, blanc, res, r)

    def tirages(self, nombre=4):
        return [corps_resultat(self.hasard.choice(PLANCHES), self.hasard.choice(list(VALEURS)), self.hasard.choice("ABC"))
                for _ in range(nombre)]

    def noter(self, sur, tag, blanc, res, r):
        """One post's answer `r` (None: none came) noted against its board."""
        statut = r.statut if r else None
        if statut not in (200, None):
            try:
                cause = "%s %s" % (statut, r.json().get("erreur", "")[:40])
            except ValueError:
                cause = str(statut)
            self.causes[cause] = self.causes.get(cause, 0) + 1
        if sur == "B2":
            # A copy takes nothing, whatever it is asked, from its first instant on.
            self.assertNotEqual(statut, 200, (sur, tag, r.corps if r else None))
        acquitte = statut == 200
        # A refusal is the owner's or ours: nothing written. Anything else may have been.
        self.envois.setdefault((tag, blanc), []).append(
            (VALEURS[res], acquitte if acquitte or statut in (409, 403) else None))
        self.figures["acquittés" if acquitte else "refusés" if statut in (409, 403) else "sans réponse"] += 1

    def noter_telephones(self, sur, telephones):
        for corps, r in zip(telephones.corps, telephones.arreter()):
            self.noter(sur, corps["tag"], corps["blanc"], corps["res"], r)

    def en_ligne_partout(self, tag):
        autres = [t for t in "ABC" if t != tag]
        return attendre(lambda: all(
            [m["etat"] for m in self.etat(t)["membres"] if m["nom"] == "PC-" + tag] == ["en ligne"] for t in autres))

    def mettre_en_pause(self, tag):
        processus = self.compagnons[tag].processus
        processus.send_signal(signal.SIGSTOP)
        self.addCleanup(lambda: processus.poll() is None and processus.send_signal(signal.SIGCONT))
        autre = "A" if tag != "A" else "B"
        self.assertTrue(attendre(lambda: [m["etat"] for m in self.etat(autre)["membres"]
                                          if m["nom"] == "PC-" + tag] == ["injoignable"]), (tag, autre))
        self.poster(arrets=(tag,))
        processus.send_signal(signal.SIGCONT)
        self.assertTrue(self.en_ligne_partout(tag), (tag, {t: self.etat(t)["membres"] for t in "ABC" if t != tag},
                                                     self.compagnons[tag].journal()[-2000:]))

    def relancer(self, tag):
        """On its port, or another when a test running meanwhile took it; phones post there from the
        instant it accepts."""
        telephones = Telephones(self.membres[tag]["port"], self.tirages())
        try:
            self.compagnons[tag] = self.lancer(tag)
        except RuntimeError:
            self.lancer_sur_un_port_libre(tag, self.lancer)
        self.assertTrue(attendre(lambda: self.repond(tag), pas=0.02))
        self.noter_telephones(tag, telephones)

    def redemarrer(self, tag):
        self.compagnons[tag].tuer()
        self.poster(arrets=(tag,))
        self.relancer(tag)
        self.assertTrue(self.en_ligne_partout(tag), (tag, self.compagnons[tag].journal()[-2000:]))

    def copier_b(self):
        if self.copie:
            self.compagnons.pop("B2").tuer()
            shutil.rmtree(os.path.join(self.dossier, "B2"))
            self.copie = None
            return
        copiee = {}

        def retoucher(etat):
            CopieSousLeMemeNom.reecrire_lieu(etat, None)
            fichier = os.path.join(os.path.dirname(etat), os.path.basename(self.membres["B"]["fichier"]))
            copiee["etat"] = (lignes_du_fichier(fichier), len(journal_des_saisies(fichier)))

        telephones = self.copier("B", "B2", retoucher, telephones=self.tirages())
        self.copie = copiee["etat"]
        self.noter_telephones("B2", telephones)
        b2 = self.compagnons["B2"]
        self.assertTrue(attendre(lambda: "est une copie de celui de « PC-B »" in b2.journal()), b2.journal()[-2000:])

    def depart_de_c(self):
        c = self.compagnons["C"]
        if self.hasard.random() < 0.5:
            self.assertEqual(c.commande("quitter")[0], "ok")
        else:
            self.assertEqual(c.commande("quitter_hors_ligne")[0], "ok")
            c.tuer()
            self.relancer("C")
            self.assertTrue(attendre(lambda: "Groupe « Open » quitté" in self.compagnons["C"].journal()))
        for tag in "AB":
            self.assertTrue(attendre(lambda: "PC-C" not in [m["nom"] for m in self.etat(tag)["membres"]]), tag)
        self.poster()
        self.rejoindre("C")
        for tag in "ABC":
            self.assertTrue(attendre(lambda: set(self.tournois(tag)) == set("ABC")), tag)
        self.assertTrue(self.en_ligne_partout("C"))

    # The check.

    def verifier(self, pas):
        for tag in "ABC":
            fichier = self.membres[tag]["fichier"]
            valeurs = {ref: res for ref, res, _ in lignes_du_fichier(fichier)}
            acquittes = douteux = 0
            for blanc in PLANCHES:
                envois = self.envois.get((tag, blanc), [])
                acquittes += sum(a is True for _, a in envois)
                douteux += sum(a is None for _, a in envois)
                dernier = max((i for i, (_, a) in enumerate(envois) if a), default=None)
                if dernier is None:
                    permis = {0} | {v for v, a in envois if a is None}
                else:
                    permis = {envois[dernier][0]} | {v for v, a in envois[dernier + 1:] if a is None}
                self.assertIn(valeurs[blanc], permis, (pas, tag, blanc, envois))
            # Once: never more journal lines than posts that may have been written.
            self.assertLessEqual(len(journal_des_saisies(fichier)), acquittes + douteux, (pas, tag))
        if self.copie:
            fichier = self.membres["B2"]["fichier"]
            self.assertEqual((lignes_du_fichier(fichier), len(journal_des_saisies(fichier))), self.copie, pas)

    def test_salle_semee(self):
        etapes = [("poster", self.poster), ("copie", self.copier_b), ("depart C", self.depart_de_c)]
        etapes += [("pause " + t, lambda t=t: self.mettre_en_pause(t)) for t in "ABC"]
        etapes += [("redemarrage " + t, lambda t=t: self.redemarrer(t)) for t in "ABC"]
        faits = []
        for pas in range(self.pas):
            nom, etape = self.hasard.choice(etapes)
            faits.append(nom)
            etape()
            self.poster()
            self.verifier((pas, faits))
        print("\nsalle : %d pas (%s), %s, refus : %s" % (len(faits), ", ".join(faits), self.figures, self.causes))
