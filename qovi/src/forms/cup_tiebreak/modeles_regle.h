// Ready-made play-off rules that the rule dialog offers, and the recognition of a rule among them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cup_tiebreak/cup_tiebreak.h"

namespace qovi::forms::cup_tiebreak {

using Objet = db::cup_tiebreak::Objet;

// Names no model.
inline constexpr std::string_view PERSONNALISE = "Personnalisé";

// Name -> rule, in the order offered; each rule in its normalised form.
const std::vector<std::pair<std::string, Objet>>& MODELES();

// The name of the model equal to the normalised rule, else PERSONNALISE.
std::string modele_de(const Objet& regle);

}  // namespace qovi::forms::cup_tiebreak
