#include "classement/trf_classement.h"

#include "export/trf26.h"
#include "xni/fichier.h"

namespace qovi::db {

std::string texte_trf_classement(const Tournoi& tournoi, int jusqua, bool cotes_nc) {
  return texte_trf26(tournoi, {.jusqua = jusqua, .toutes_cotes = true, .cotes_nc = cotes_nc});
}

void ecrire_trf_classement(const std::filesystem::path& chemin, std::string_view texte) {
  // A publication run may read the file while the desktop manager rewrites it: replaced whole.
  common3::xni::remplacer_fichier(chemin.string(), texte);
}

}  // namespace qovi::db
