// Access SQL forms used by the programs' fixed statements, rewritten for the SQLite driver.
#pragma once

#include <string>
#include <string_view>

namespace qovi::db {

// Rewrites one statement: SELECT [DISTINCT] TOP n -> LIMIT n, @@IDENTITY -> last_insert_rowid(),
// and in CREATE/ALTER TABLE the Access column types (COUNTER, MEMO, LONG, SHORT, BYTE, SINGLE,
// CURRENCY, YESNO). Literals and [identifiers] are never touched.
std::string traduire_sql(std::string_view sql);

}  // namespace qovi::db
