/*
 * Holds the parts of the model store that do not depend on the model type: the file's path, the
 * test on names, the file stem and the error for a refused name.
 */
#include "modeles/magasin.h"

#include "xni/unicode.h"

namespace qovi::db::modeles {

std::filesystem::path chemin_dans_donnees(const std::filesystem::path& xni, std::string_view fichier) {
  return qovidata::dossier(xni) / std::filesystem::path(std::string(fichier));
}

bool nom_possible(std::string_view nom) {
  const std::string_view t = common3::xni::trim(nom);
  return !t.empty() && t.find_first_of("[]\r\n") == std::string_view::npos;
}

// Works byte by byte, so an accented letter becomes a single "_". Underscores at both ends are
// then cut: "ete  2024!" becomes "ete_2024_", then "ete_2024". If only underscores remain, repli
// is returned.
std::string tige(std::string_view normalise, std::string_view repli) {
  auto garde = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  };
  std::string r;
  bool dans_une_suite = false;
  for (char c : normalise) {
    if (!garde(c) && dans_une_suite) continue;
    dans_une_suite = !garde(c);
    r += dans_une_suite ? '_' : c;
  }
  const auto debut = r.find_first_not_of('_');
  if (debut == std::string::npos) return std::string(repli);
  return r.substr(debut, r.find_last_not_of('_') - debut + 1);
}

std::invalid_argument nom_refuse(std::string_view nom) {
  return std::invalid_argument("Nom de modèle invalide : « " + std::string(nom) + " »");
}

}  // namespace qovi::db::modeles
