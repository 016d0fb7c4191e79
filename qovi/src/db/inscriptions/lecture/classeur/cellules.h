// The text a cell of a workbook shows, as a CSV export of the sheet would write it.
#pragma once

#include <string>
#include <string_view>

namespace qovi::db::inscriptions {

// A number as written in the sheet: an integer as its digits, a whole real without decimals, any
// other real in its shortest form. A cell styled as a date shows "31/12/2010", "31/12/2010 14:30"
// or, below 1, the time of day "14:30:45". An unreadable number keeps its text.
std::string texte_nombre(std::string_view ecrit, bool date, bool date1904);

// An ISO 8601 date cell ("2010-12-31T14:30:00") in the same form as a date-styled number.
std::string texte_date_iso(std::string_view ecrit);

// A cell whose first view (its formula, or its own text) begins with "=": a formula that is only
// a quoted text or a number gives them as written, any other the cached value.
std::string texte_formule(std::string_view formule, std::string_view cache);

// Excel's escapes of characters XML cannot carry ("_x000D_") made characters again.
std::string sans_echappements(std::string_view texte);

}  // namespace qovi::db::inscriptions
