// CSV files that arbiters open in a spreadsheet: UTF-8 with a byte-order mark, ";" separated, CR LF.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qovi::db {

// One cell: a text, or a number that the spreadsheet must read as a number.
struct CelluleCsv {
  CelluleCsv(std::string t) : texte(std::move(t)) {}  // NOLINT: a plain text is the common cell
  CelluleCsv(const char* t) : texte(t) {}             // NOLINT
  static CelluleCsv nombre(std::string t) {
    CelluleCsv c(std::move(t));
    c.est_nombre = true;
    return c;
  }
  std::string texte;
  bool est_nombre = false;
};
using LigneCsv = std::vector<CelluleCsv>;

// Quoted only when it holds ";", a double quote or a line break. A text starting with "=", "+",
// "-", "@", a tab or a carriage return gets a leading "'", so that no spreadsheet runs it (names and
// clubs come from online sign-up forms); a number is written bare when it is a plain numeral
// ("-12", "2,5"), else guarded as a text.
std::string champ_csv(std::string_view texte, bool nombre = false);

// Replaces the file. Errors of opening or writing reach the caller.
void ecrire_csv(const std::filesystem::path& chemin, const std::vector<LigneCsv>& lignes);

}  // namespace qovi::db
