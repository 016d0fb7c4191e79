// Reading the values of a stored definition, which may hold anything a hand-edited file holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "prix/definition/tables.h"

namespace qovi::db::prix {

// Absent, null, false, zero, or an empty text, list or map.
bool est_vide(const Objet& v);
// Text form: texts as they are, integers in plain digits, decimals always with a point ("1500.0").
std::string texte_de(const Objet& v);
// The member, or null when the value is no object or lacks it.
const Objet& membre(const Objet& o, std::string_view cle);
// The member that must be there: std::out_of_range naming the key otherwise.
const Objet& requis(const Objet& o, std::string_view cle);
// A text member: "" when missing or null.
std::string texte_membre(const Objet& o, std::string_view cle);
// A whole-number member: none when missing, null or not a whole number.
std::optional<long long> entier_membre(const Objet& o, std::string_view cle);
std::string joindre(const std::vector<std::string>& morceaux, std::string_view separateur);

}  // namespace qovi::db::prix
