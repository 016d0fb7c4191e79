/*
 * Reads single columns of a player's card and turns missing values into "" or 0, so callers can
 * put the result straight into their JSON.
 */
#include "acces/lecture/cartes.h"

#include "reference/referentiel.h"
#include "xni/unicode.h"

namespace qw {

using qovi::db::champ;

std::string texte_carte(const qovi::db::Joueur& j, std::string_view colonne, bool nu) {
  const std::string t = qovi::db::texte(champ(j.fiche, colonne));
  return nu ? std::string(common3::xni::trim(t)) : t;
}

std::int64_t nombre_carte(const qovi::db::Joueur& j, std::string_view colonne) {
  return qovi::db::entier(champ(j.fiche, colonne)).value_or(0);
}

// A whole number 1850 with type "F" gives "1850F"; 0, "0" and empty text give "" with no type.
// Text that is not a number is kept as it stands. The type's column is looked up from the rating's
// column, and nothing is added when there is none.
std::string texte_classement(const qovi::db::Joueur& j, std::string_view colonne) {
  const qovi::db::Valeur& cote = champ(j.fiche, colonne);
  std::string texte;
  if (const auto n = qovi::db::entier(cote)) {
    if (*n == 0) return "";
    texte = std::to_string(*n);
  } else {
    texte = qovi::db::texte(cote);
    if (texte.empty() || texte == "0") return "";
  }
  if (const auto type = qovi::db::libelle(qovi::db::CHAMP_TYPE_CLASSEMENT, colonne))
    texte += texte_carte(j, *type, true);
  return texte;
}

}  // namespace qw
