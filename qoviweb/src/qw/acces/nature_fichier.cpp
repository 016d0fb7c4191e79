/*
 * Turns the nature reported for a path into a refusal in French that ends with the path itself.
 */
#include "acces/nature_fichier.h"

#include "fichier/stockage/acces.h"

namespace qw {

std::optional<std::string> pas_un_fichier(const std::filesystem::path& chemin) {
  const auto nature = qovi::db::nature_speciale(chemin);
  if (!nature) return std::nullopt;
  return "Ce n'est pas un fichier de tournoi mais " + *nature + " : " + chemin.string();
}

}  // namespace qw
