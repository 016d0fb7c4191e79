#include "database_update/database_update.h"

#include <string>

#include "fichiers.h"
#include "services/reglages/config.h"
#include "xni/unicode.h"

namespace qovi::app::database_update {

std::filesystem::path cible() {
  const auto v = config().get("ffe_path");
  const std::string chemin = v.is_string() ? std::string(common3::xni::trim(v.get<std::string>())) : "";
  if (!chemin.empty()) return chemin;
  return common3::dossier_donnees() / "brisquel" / "Data.mdb";
}

}  // namespace qovi::app::database_update
