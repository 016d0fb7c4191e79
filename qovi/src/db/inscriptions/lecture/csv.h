// Delimited text by RFC 4180, with the separator guessed from the first line.
#pragma once

#include <string_view>

#include "inscriptions/lecture/tableau.h"

namespace qovi::db::inscriptions {

// The most frequent of ';', ',' and tab in the first line, quotes not considered; ';' on a tie
// or when none occurs.
char deviner_separateur(std::string_view texte);

// Splits `texte` into records handed one by one to `tableau`. Lenient where RFC 4180 is silent:
// text after a closing quote joins the field, a quote inside an unquoted field is data, a quoted
// field open at the end runs to the end, a lone carriage return ends a record.
void decouper_csv(std::string_view texte, char separateur, Tableau& tableau);

}  // namespace qovi::db::inscriptions
