#include "reference/modes_menu.h"

#include <cctype>
#include <stdexcept>

#include "xni_document.h"

namespace qovi::db {

namespace {

std::string minuscules(std::string mot) {
  for (char& c : mot) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return mot;
}

std::set<std::string> mots(const std::string& texte) {
  std::set<std::string> resultat;
  std::size_t debut = 0;
  while (debut <= texte.size()) {
    const std::size_t virgule = std::min(texte.find(',', debut), texte.size());
    const std::string piece = texte.substr(debut, virgule - debut);
    const std::size_t a = piece.find_first_not_of(" \t\r\n\f\v");
    if (a != std::string::npos)
      resultat.insert(minuscules(piece.substr(a, piece.find_last_not_of(" \t\r\n\f\v") + 1 - a)));
    debut = virgule + 1;
  }
  return resultat;
}

std::set<std::string> modes_du_fichier(const std::filesystem::path& chemin) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(chemin, ec)) return {};
  common3::XniValue valeur;
  try {
    valeur = common3::XniFile(chemin.string()).get("extra", "menu", common3::XniValue(""));
  } catch (const std::runtime_error&) {  // unreadable, refused by the reader, or bytes that are not UTF-8
    return {};
  }
  return valeur.is_text() ? mots(valeur.text()) : std::set<std::string>{};
}

}  // namespace

std::filesystem::path xni_utilisateur(const std::filesystem::path& config_json) {
  return config_json.parent_path() / "qovi.xni";
}

std::set<std::string> modes_menu(const std::filesystem::path& xni_programme,
                                 const std::filesystem::path& config_json) {
  std::set<std::string> modes = modes_du_fichier(xni_programme);
  modes.merge(modes_du_fichier(xni_utilisateur(config_json)));
  return modes;
}

}  // namespace qovi::db
