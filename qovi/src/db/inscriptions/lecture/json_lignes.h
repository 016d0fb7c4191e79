// JSON registration files: an array of objects, or an object holding one, flattened into rows.
#pragma once

#include <string_view>

#include "inscriptions/lecture/tableau.h"

namespace qovi::db::inscriptions {

// Rows of the objects of the document's array, nested members named with dots ("custom.Code FFE");
// columns in order of first appearance. "JSON incorrect : ..." when the text does not parse or
// nests deeper than PROFONDEUR_JSON_MAX.
Table lire_json(std::string_view texte);

}  // namespace qovi::db::inscriptions
