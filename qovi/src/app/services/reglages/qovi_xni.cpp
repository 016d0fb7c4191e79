#include "services/reglages/qovi_xni.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "fenetre/installed_engines.h"
#include "processus.h"
#include "services/reglages/config.h"
#include "xni/fichier.h"

namespace qovi::app {

namespace fs = std::filesystem;

namespace {

std::string texte_modele(const fs::path& modele) {
  try {
    return common3::xni::lire_octets(modele.string());
  } catch (const std::system_error& e) {
    if (e.code() == std::errc::no_such_file_or_directory) return std::string(MODELE_XNI_MINIMAL);
    throw;
  }
}

}  // namespace

fs::path modele_xni() { return common3::executable_courant().parent_path() / "qovi_modele.xni"; }

void creer_qovi_xni() {
  const fs::path cible = xni_utilisateur();
  std::error_code ignore;
  if (fs::exists(cible, ignore)) return;
  if (!fs::is_regular_file(app_xni(), ignore)) return creer_xni(cible, modele_xni(), dossier_moteurs());
  const std::string texte = common3::xni::lire_octets(app_xni().string());
  fs::create_directories(cible.parent_path());
  common3::xni::remplacer_fichier(cible.string(), texte);
}

void creer_xni(const fs::path& cible, const fs::path& modele, const fs::path& moteurs) {
  std::error_code ignore;
  if (fs::exists(cible, ignore)) return;
  const std::string texte = avec_moteurs(texte_modele(modele), moteurs);
  if (!cible.parent_path().empty()) fs::create_directories(cible.parent_path());
  common3::xni::remplacer_fichier(cible.string(), texte);
}

}  // namespace qovi::app
