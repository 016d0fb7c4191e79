// The prize variables of Dade's INFO table: a definition as far as Dade can hold it, and a
// definition rebuilt from them for tournaments prepared with Dade alone.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "prix/definition/tables.h"

namespace qovi::db::prix {

// Variable -> value, in Dade's fixed order.
using VariablesDade = std::vector<std::pair<std::string, std::string>>;

// The amounts of places 1 to n ("" for a place without money); all "" for an unreadable text.
std::vector<std::string> _montants(std::string_view texte, int n);
// The 113 variables of a normalised definition.
VariablesDade vers_dade(const Objet& definition);
// A normalised definition from the INFO variables; missing variables read as empty.
Objet depuis_dade(const std::map<std::string, std::string>& info);

}  // namespace qovi::db::prix
