/*
 * Writes rows as semicolon-separated CSV for spreadsheets. Each field is first guarded against
 * being read as a formula, then quoted if needed; the whole text is built in memory before the
 * file is opened, and failures to open or write throw.
 */
#include "classement/editions/csv.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace qovi::db {

namespace {

bool ressemble_formule(std::string_view t) {
  // A lone "-" is how an empty value is shown: no spreadsheet reads it as a formula.
  if (t.empty() || t == "-") return false;
  switch (t[0]) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
      return true;
    default:
      return false;
  }
}

bool chiffre(char c) { return c >= '0' && c <= '9'; }

// "-"? digits, then at most one "," or "." followed by digits.
bool numeral(std::string_view t) {
  if (t.starts_with('-')) t.remove_prefix(1);
  const auto sep = t.find_first_of(",.");
  const std::string_view entiere = t.substr(0, sep);
  // Without a separator the decimal part stands as "0", so "12" passes, while "12," has an empty
  // part and fails.
  const std::string_view decimale = sep == std::string_view::npos ? "0" : t.substr(sep + 1);
  const auto chiffres = [](std::string_view p) {
    return !p.empty() && std::all_of(p.begin(), p.end(), chiffre);
  };
  return chiffres(entiere) && chiffres(decimale);
}

}  // namespace

std::string champ_csv(std::string_view texte, bool nombre) {
  // In a number column "-4" stays as it is; in a text column it becomes "'-4".
  const bool garde = !(nombre && numeral(texte)) && ressemble_formule(texte);
  std::string t = garde ? "'" + std::string(texte) : std::string(texte);
  // Quoting comes after the apostrophe, which therefore ends up inside the quotes.
  if (t.find_first_of(";\"\r\n") == std::string::npos) return t;
  std::string cite = "\"";
  for (char c : t) {
    if (c == '"') cite += '"';
    cite += c;
  }
  return cite + '"';
}

void ecrire_csv(const std::filesystem::path& chemin, const std::vector<LigneCsv>& lignes) {
  // The UTF-8 byte order mark lets spreadsheets recognise the encoding of accented names.
  std::string contenu = "\xEF\xBB\xBF";
  for (const auto& ligne : lignes) {
    // A lone empty field would be an empty line, which spreadsheets skip.
    if (ligne.size() == 1 && ligne[0].texte.empty()) contenu += "\"\"";
    for (std::size_t i = 0; i < ligne.size(); ++i) {
      if (i) contenu += ';';
      contenu += champ_csv(ligne[i].texte, ligne[i].est_nombre);
    }
    contenu += "\r\n";
  }
  std::ofstream out(chemin, std::ios::binary | std::ios::trunc);
  if (!out)
    throw std::filesystem::filesystem_error("Écriture impossible", chemin,
                                            std::error_code(errno, std::generic_category()));
  out.write(contenu.data(), static_cast<std::streamsize>(contenu.size()));
  // Flushing brings out errors on buffered data, such as a full disk, before the stream is tested.
  out.flush();
  if (!out)
    throw std::filesystem::filesystem_error("Écriture impossible", chemin,
                                            std::make_error_code(std::errc::io_error));
}

}  // namespace qovi::db
