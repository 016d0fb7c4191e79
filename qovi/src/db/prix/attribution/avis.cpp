/*
 * Writes the notices that accompany an award: zone prizes no player can win, ratings left out of
 * the Elo bands, and money the sharing did not pay out. The functions only read the definition,
 * ranking and gains. Those returning a single text give an empty one when there is nothing to
 * report.
 */
#include "prix/attribution/avis.h"

#include <cmath>

#include "prix/attribution/eligibilite.h"
#include "prix/definition/lignes.h"
#include "prix/definition/texte_prix.h"
#include "prix/definition/valeurs.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::prix {

namespace {

bool dotee(const Objet& ligne) { return !analyser(texte_membre(ligne, "prix")).empty(); }

}  // namespace

std::vector<std::string> zones_sans_joueur(const Objet& definition, const ClassementPrix& classement) {
  std::vector<std::string> r;
  for (const auto& [indice, ligne] : lignes_actives(definition)) {
    const char* colonne = champ_zone(texte_membre(*ligne, "type"));
    const std::string zone = texte_membre(*ligne, "zone");
    // Skips types that have no zone column, blank zones and lines without a prize, where an absent
    // player changes nothing.
    if (!colonne || sans_espaces(zone).empty() || !dotee(*ligne)) continue;
    bool trouve = false;
    for (const auto& e : classement)
      trouve = trouve || meme_zone(texte(champ(e.joueur->fiche, colonne)), zone);
    if (!trouve)
      r.push_back(libelle(*ligne) + " : aucun joueur du tournoi dans cette zone (« " + zone +
                  " », comparé sans accents ni majuscules)");
  }
  return r;
}

std::string hors_tranches(const Objet& definition, const std::vector<CoteEcartee>& ecartees) {
  // The notice matters only if a band with a prize is in force, which the loop below checks.
  if (ecartees.empty() || !nc_actif(definition)) return "";
  bool bandes = false;
  for (const auto& [indice, ligne] : lignes_actives(definition))
    bandes = bandes || (texte_membre(*ligne, "type") == "elo" && dotee(*ligne));
  if (!bandes) return "";
  std::vector<std::string> noms;
  for (const auto& e : ecartees)
    noms.push_back(e.joueur->nom_complet() + " (" + std::to_string(e.cote) +
                   (e.type.empty() ? ", sans type)" : ", type " + e.type + ")"));
  return "Tranches Elo : seules les cotes de type F ou N comptent ; hors tranches, cote sans type ou "
         "estimée : " +
         joindre(noms, ", ");
}

double reste_general(const Objet& definition, const Attribution& attribution) {
  for (const auto& [indice, liste] : attribution.gains) {
    // The key of gains is the line's index in the definition. The first general line found gives
    // the answer, and later ones are not added.
    if (texte_membre(requis(definition, "lignes").at(indice), "type") != "general") continue;
    double prevu = 0, paye = 0;
    for (const Gain& g : liste) {
      // The planned sum takes only entries with a place and an amount, whereas every payment
      // counts as paid.
      if (g.place && g.prix && g.prix->montant) prevu += *g.prix->montant;
      paye += g.montant;
    }
    // Rounds to the cent to remove floating-point noise: 1100 planned and three payments of 366.66
    // leave 0.02.
    return std::round((prevu - paye) * 100) / 100;
  }
  return 0;
}

std::string texte_reste(const Objet& definition, const Attribution& attribution) {
  if (texte_membre(definition, "attribution") == "A la Place") return "";
  const double reste = reste_general(definition, attribution);
  // Also silent when the remainder is negative, that is, when more was paid than planned.
  if (reste < ECART_MONTANT) return "";
  return "Reste du partage : " + montant_texte(reste) +
         " € non distribué (réglage « Reste du partage » : au meilleur ex æquo ou réparti)";
}

}  // namespace qovi::db::prix
