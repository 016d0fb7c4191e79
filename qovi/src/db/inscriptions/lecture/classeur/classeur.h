// Excel workbooks (.xlsx, .xlsm): the rows of a worksheet, read from the zip parts.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "inscriptions/lecture/tableau.h"

namespace qovi::db::inscriptions {

// Hands each non-blank row of the first worksheet to `tableau`, cells from column A. A formula that
// is only a quoted text or a number gives it as written, any other formula its cached value.
// Failures are std::invalid_argument "Classeur illisible : ..." or a refusal of the table.
void lire_classeur(const std::filesystem::path& chemin, Tableau& tableau);

// The names of the sheets, in workbook order, as the workbook writes them.
std::vector<std::string> feuilles_classeur(const std::filesystem::path& chemin);

// As above, for the sheet named exactly `feuille`; "Classeur illisible : feuille absente (...)"
// when there is none.
void lire_classeur(const std::filesystem::path& chemin, Tableau& tableau, std::string_view feuille);

}  // namespace qovi::db::inscriptions
