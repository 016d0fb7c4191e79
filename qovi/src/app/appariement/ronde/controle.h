// A paired round paired again by the control engine, and the differences for the arbiter. Nothing is
// written into the tournament.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "appariement/ronde/calcul.h"

namespace qovi::appariement {

struct Controle {
  std::string nom;
  bool conforme = false;
  std::vector<std::string> ecarts;
};

// None when nothing controls: no control engine, or a round robin.
std::optional<Controle> controler(db::Tournoi& tournoi, int ronde);
// (conforming, differences) by the in-process engine's control mode.
std::pair<bool, std::vector<std::string>> _controler_interne(const db::Tournoi& tournoi, int ronde);
// Colour inversions, then games only in the tournament, then games only proposed.
std::vector<std::string> _ecarts(const db::Tournoi& tournoi, const std::vector<PaireRefs>& actuels,
                                 const std::vector<PaireRefs>& proposes);

}  // namespace qovi::appariement
