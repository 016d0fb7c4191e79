// Cell values of registration files turned into what a registration needs: codes, yes or no,
// amounts, dates. Nothing here fails: what cannot be read gives the empty or default value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "fichier/odbc/valeur.h"

namespace qovi::db::inscriptions {

// (federation code "Z12345", FIDE ID without leading zeros) found in a typed code; either may be "".
std::pair<std::string, std::string> nettoyer_code(std::string_view texte);

// true for the yes words ("oui", "x", "1"...), false for the no words, `defaut` otherwise.
std::optional<bool> _booleen(std::string_view v, std::optional<bool> defaut = std::nullopt);

// An amount with a decimal comma and blanks between thousands; 0.0 when unreadable.
double _nombre(std::string_view v);

// A date day-first or year-first, with "/", "." or "-", an optional time; none when impossible
// or outside 1900 to the current year. Dates and date-times are taken as they are.
std::optional<DateHeure> lire_date(const Valeur& v);

}  // namespace qovi::db::inscriptions
