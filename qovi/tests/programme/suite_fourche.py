"""A tournament served twice is brought back whole: a copy of PC-B's folder started while B was off took
results, B back, the group names them and keeps them beside B's event; the desk's replay of that file on
B's tournament (Corrections > Rejouer le journal des saisies... > Autre fichier...) gives them into B's file,
nothing overwritten."""

import glob
import os
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
QOVIWEB = os.environ.get("QOVIWEB_PROGRAMME", "")
MODELE = os.environ.get("QOVI_MODELE_VIERGE", "")
# The stand-in for the companion's window, built beside it.
os.environ.setdefault("QOVIWEB_PILOTE", os.path.join(os.path.dirname(QOVIWEB), "qoviweb_pilote_essai"))

from boite_noire.groupe.copies import SocleCopie  # noqa: E402
from boite_noire.groupe import fourches  # noqa: E402  (the module: its tests stay its own)
from boite_noire.outils import resultat_en_base  # noqa: E402


@unittest.skipUnless(QOVI and QOVIWEB and MODELE and os.path.exists(os.environ["QOVIWEB_PILOTE"]),
                     "les deux programmes, le pilote du compagnon et le tournoi vierge")
class FourcheRamenee(SocleCopie):
    def test_les_resultats_de_la_copie_rejoues_dans_le_fichier_garde(self):
        fourches.Fourches.double_apres_resultats(self, False)
        fichiers = []
        jusqu_a(lambda: fichiers.extend(glob.glob(os.path.join(os.path.dirname(self.membres["B"]["evenement"]),
                                                               "B_de_*_resultats.log"))) or fichiers,
                message="le journal de la copie gardé à côté de l'événement de B")
        self.assertIn(fichiers[0], self.etat("B")["double"])
        copie = {blanc: resultat_en_base(self.membres["B2"]["fichier"], blanc) for blanc in (2, 4)}
        self.assertNotIn(0, copie.values())
        # Nothing of the copy's in B's file yet: the replay overwrites nothing.
        self.assertEqual({blanc: resultat_en_base(self.membres["B"]["fichier"], blanc) for blanc in (2, 4)},
                         {2: 0, 4: 0})
        for tag in list(self.compagnons):
            self.compagnons[tag].arreter()

        b = Bureau(os.path.join("qovi_fourche", self._testMethodName)).__enter__()
        self.addCleanup(b.__exit__, None, None, None)

        def cliquer(fenetre, libelle):
            b.cliquer_element(jusqu_a(lambda: pilote.bouton(fenetre, libelle), message="le bouton " + libelle,
                                      bureau=b, nom="bouton"))

        qovi = Programme(b, QOVI, self.membres["B"]["fichier"])
        principale = b.attendre_fenetre(r"^Qovi(?! - Reprendre)")
        b.dimensionner(principale)
        jusqu_a(lambda: "Rondes" in qovi.textes("^Qovi"), message="l'onglet du tournoi", bureau=b, nom="onglet")
        qovi.menu("Corrections", "Rejouer le journal des saisies...")
        rejeu = qovi.fenetre("Rejouer le journal des saisies")
        cliquer(rejeu, "Autre fichier...")
        qovi.choisir_fichier(fichiers[0])
        jusqu_a(lambda: any("2 ligne(s) affichée(s) sur 2 : 2 à appliquer" in t
                            for t in pilote.textes(qovi.fenetre("Rejouer le journal des saisies"))),
                message="les deux lignes de la copie, à appliquer", bureau=b, nom="lignes")
        cliquer(qovi.fenetre("Rejouer le journal des saisies"), "Rejouer les lignes cochées")
        cliquer(pilote.fenetre_montrant(qovi, "ligne(s) du journal sur le tournoi", b), "Oui")
        bilan = pilote.fenetre_montrant(qovi, "Lignes appliquées", b)
        texte = "\n".join(pilote.textes(bilan))
        b.capturer("fourche_rejouee")
        for ligne in ("Lignes appliquées : 2", "Déjà faites : 0", "En conflit : 0"):
            self.assertIn(ligne, texte)
        cliquer(bilan, "Valider")
        jusqu_a(lambda: {blanc: resultat_en_base(self.membres["B"]["fichier"], blanc) for blanc in (2, 4)} == copie,
                message="les résultats de la copie dans le fichier de B", bureau=b, nom="fichier")
