/*
 * Builds the table of ready-made rules once, at the first call, and finds a rule in it by
 * comparing whole values. Both sides of the comparison go through ct::normaliser, so two spellings
 * of one rule still match.
 */
#include "cup_tiebreak/modeles_regle.h"

namespace qovi::forms::cup_tiebreak {

namespace ct = db::cup_tiebreak;

namespace {

Objet etape(const char* libelle, int parties, bool mort_subite = false) {
  return Objet{{"libelle", libelle}, {"parties", parties}, {"mort_subite", mort_subite}};
}

// An empty `etapes` is allowed: the final designation then decides alone.
Objet regle(Objet etapes, std::string_view final) {
  return ct::normaliser(Objet{{"etapes", std::move(etapes)}, {"final", std::string(final)}});
}

}  // namespace

const std::vector<std::pair<std::string, Objet>>& MODELES() {
  static const std::vector<std::pair<std::string, Objet>> modeles = {
      {"Rapide, Blitz puis Armageddon",
       regle(Objet::array({etape("Rapide", 2), etape("Blitz", 2)}), ct::ARMAGEDDON)},
      {"Blitz puis Armageddon", regle(Objet::array({etape("Blitz", 2)}), ct::ARMAGEDDON)},
      {"Rapide puis Blitz en mort subite",
       regle(Objet::array({etape("Rapide", 2), etape("Blitz", 2), etape("Blitz", 5, true)}), ct::ARMAGEDDON)},
      {"Armageddon seul", regle(Objet::array(), ct::ARMAGEDDON)},
      {"Désignation par l'arbitre", regle(Objet::array(), ct::ARBITRE)},
  };
  return modeles;
}

std::string modele_de(const Objet& r) {
  // Labels count in the comparison: the first model with "Rapide 15+10" in place of "Rapide" is
  // already PERSONNALISE.
  const Objet n = ct::normaliser(r);
  for (const auto& [nom, modele] : MODELES())
    if (modele == n) return nom;
  return std::string(PERSONNALISE);
}

}  // namespace qovi::forms::cup_tiebreak
