#include "classement/editions/csv.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace qovi::db {

namespace {

bool ressemble_formule(std::string_view t) {
  if (t.empty()) return false;
  switch (t[0]) {
    case '=':
    case '+':
    case '@':
    case '\t':
    case '\r':
      return true;
    case '-':
      return t.size() > 1 && (t[1] < '0' || t[1] > '9');
    default:
      return false;
  }
}

}  // namespace

std::string champ_csv(std::string_view texte) {
  std::string t = ressemble_formule(texte) ? "'" + std::string(texte) : std::string(texte);
  if (t.find_first_of(";\"\r\n") == std::string::npos) return t;
  std::string cite = "\"";
  for (char c : t) {
    if (c == '"') cite += '"';
    cite += c;
  }
  return cite + '"';
}

void ecrire_csv(const std::filesystem::path& chemin, const std::vector<std::vector<std::string>>& lignes) {
  std::string contenu = "\xEF\xBB\xBF";
  for (const auto& ligne : lignes) {
    // A lone empty field would be an empty line, which spreadsheets skip.
    if (ligne.size() == 1 && ligne[0].empty()) contenu += "\"\"";
    for (std::size_t i = 0; i < ligne.size(); ++i) {
      if (i) contenu += ';';
      contenu += champ_csv(ligne[i]);
    }
    contenu += "\r\n";
  }
  std::ofstream out(chemin, std::ios::binary | std::ios::trunc);
  if (!out)
    throw std::filesystem::filesystem_error("Écriture impossible", chemin,
                                            std::error_code(errno, std::generic_category()));
  out.write(contenu.data(), static_cast<std::streamsize>(contenu.size()));
  out.flush();
  if (!out)
    throw std::filesystem::filesystem_error("Écriture impossible", chemin,
                                            std::make_error_code(std::errc::io_error));
}

}  // namespace qovi::db
