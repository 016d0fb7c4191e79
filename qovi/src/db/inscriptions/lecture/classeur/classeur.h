// Excel workbooks (.xlsx, .xlsm): the rows of the first worksheet, read from the zip parts.
#pragma once

#include <filesystem>

#include "inscriptions/lecture/tableau.h"

namespace qovi::db::inscriptions {

// Hands each non-blank row of the first worksheet to `tableau`, cells from column A. A formula that
// is only a quoted text or a number gives it as written, any other formula its cached value.
// Failures are std::invalid_argument "Classeur illisible : ..." or a refusal of the table.
void lire_classeur(const std::filesystem::path& chemin, Tableau& tableau);

}  // namespace qovi::db::inscriptions
