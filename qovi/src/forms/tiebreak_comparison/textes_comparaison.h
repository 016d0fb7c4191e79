// The tie-break comparison's constants and the short texts of its tables: a tie-break value as shown, an
// engine name cut for a column title.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "classement/classement.h"

namespace qovi::forms::compare_tiebreaks {

// The section whose program is offered when no section declares a tie-break command.
inline constexpr std::string_view SECTION = "matchloom";
inline constexpr std::string_view TITRE_FENETRE = "Comparer les départages";
inline constexpr int NB_LIGNES = 8;

// "" for none or the empty text; a value's own display text; a whole number without a point; any
// other number with at most two decimals; a text that is no number as it is.
std::string _texte(const db::ValeurDepartage& v);
std::string _texte(std::optional<double> v);
std::string _texte(std::string_view v);

// The first 12 characters of an engine name.
std::string _court(std::string_view nom);

}  // namespace qovi::forms::compare_tiebreaks
