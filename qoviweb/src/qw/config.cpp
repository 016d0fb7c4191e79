#include "config.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <mutex>
#include <system_error>

#include "departages/dade_tiebreaks.h"
#include "departages/performance.h"
#include "processus.h"
#include "xni/fichier.h"
#include "xni_document.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace qw::config {

namespace {

fs::path dossier_du_programme() {
#ifdef QOVIWEB_DOSSIER
  return fs::path(QOVIWEB_DOSSIER);
#else
  return common3::executable_courant().parent_path();
#endif
}

fs::path dossier_common3() {
#ifdef QOVIWEB_COMMON3
  return fs::path(QOVIWEB_COMMON3);
#else
  return DOSSIER / "common3";
#endif
}

fs::path qovi_xni() {
#ifdef QOVIWEB_DOSSIER
  // Development tree: the desktop manager's project folder beside this one.
  return (DOSSIER / ".." / "qovi" / "qovi.xni").lexically_normal();
#else
  return DOSSIER / "qovi.xni";
#endif
}

// Folders of private files are created 0700; existing ones are left as they are.
void creer_dossier_prive(const fs::path& dossier) {
  if (fs::is_directory(dossier)) return;
  creer_dossier_prive(dossier.parent_path());
  if (::mkdir(dossier.c_str(), 0700) != 0 && errno != EEXIST)
    throw std::system_error(errno, std::generic_category(), dossier.string());
}

}  // namespace

const fs::path DOSSIER = dossier_du_programme();
const fs::path XNI = DOSSIER / "qoviweb.xni";
const fs::path WWW = DOSSIER / "www";
const fs::path JS_COMMUN = dossier_common3() / "js";
const fs::path RES = DOSSIER / "res";
const fs::path ICONE = RES / "qoviweb.ico";
const fs::path QOVI_XNI = qovi_xni();

fs::path dossier_appdata() { return common3::dossier_donnees() / "brisquel" / "qoviweb"; }
fs::path chemin_etat() { return dossier_appdata() / "etat.json"; }
fs::path config_qovi() { return common3::dossier_donnees() / "brisquel" / "qovi" / "config.json"; }

namespace {

ordered_json objet_du_fichier(const fs::path& chemin) {
  try {
    auto valeur = ordered_json::parse(common3::xni::lire_octets(chemin.string()));
    if (valeur.is_object()) return valeur;
  } catch (const std::exception&) {
  }
  return ordered_json::object();
}

}  // namespace

ordered_json lire_etat() { return objet_du_fichier(chemin_etat()); }

void ecrire_etat(const ordered_json& membres) {
  try {
    const fs::path dossier = dossier_appdata();
    creer_dossier_prive(dossier);
    // The sessions store and the window both write the file: without the lock one would drop the
    // other's members between its read and its rename.
    common3::Verrou verrou(dossier / ".etat.json.lock");
    ordered_json etat = lire_etat();
    for (const auto& [cle, valeur] : membres.items()) etat[cle] = valeur;
    const fs::path chemin = chemin_etat();
    common3::xni::remplacer_fichier(chemin.string(), etat.dump(), 0600);
    // An older file keeps its mode through the rename; the referee clients it holds are private.
    ::chmod(chemin.c_str(), 0600);
  } catch (const std::exception&) {
  }
}

std::pair<Reglages, std::string> lire(const fs::path& xni) {
  Reglages reglages;
  std::error_code ec;
  if (!fs::exists(xni, ec)) return {reglages, ""};
  common3::XniFile doc;
  try {
    doc.read(xni.string());
  } catch (const std::exception& e) {
    return {reglages, fmt::format("{} illisible, valeurs par défaut : {}", xni.string(), e.what())};
  }
  const std::array<std::int64_t Reglages::*, DEFAUTS.size()> champs = {
      &Reglages::port,         &Reglages::websocket,        &Reglages::surveillance,
      &Reglages::visionneuse,  &Reglages::libelles_onglets, &Reglages::boost_pointage,
      &Reglages::boost_rondes, &Reglages::boost_delai};
  std::string messages;
  for (std::size_t i = 0; i < DEFAUTS.size(); ++i) {
    const auto& [cle, valeur_defaut] = DEFAUTS[i];
    try {
      reglages.*champs[i] = doc.get_int(std::string(SECTION), std::string(cle), valeur_defaut);
    } catch (const std::exception&) {
      if (!messages.empty()) messages += " ; ";
      messages +=
          fmt::format("[{}] {} n'est pas un nombre, valeur par défaut : {}", SECTION, cle, valeur_defaut);
    }
  }
  return {reglages, messages};
}

qovi::db::OptionsQovi& options_qovi() {
  static qovi::db::OptionsQovi options(QOVI_XNI);
  return options;
}

namespace {

std::optional<std::string_view> texte_ou_rien(const ordered_json& preferences, const char* cle) {
  const auto it = preferences.find(cle);
  if (it == preferences.end() || !it->is_string()) return std::nullopt;
  return it->get_ref<const std::string&>();
}

qovi::db::Valeur nc_de(const ordered_json& preferences) {
  const auto it = preferences.find("performance_nc");
  if (it == preferences.end()) return qovi::db::nul();
  if (it->is_number_integer()) return it->get<std::int64_t>();
  if (it->is_string()) return it->get<std::string>();
  return qovi::db::nul();
}

}  // namespace

void appliquer_classement_qovi() {
  // Process-wide like the settings it guards; overlapping calls at worst apply the same values twice.
  static std::mutex mutex;
  static std::optional<std::optional<Signature>> appliquee;
  const std::optional<Signature> actuelle = signature(config_qovi());
  {
    std::lock_guard verrou(mutex);
    if (appliquee && *appliquee == actuelle) return;
  }
  const ordered_json preferences = actuelle ? objet_du_fichier(config_qovi()) : ordered_json::object();
  qovi::db::performance::definir(texte_ou_rien(preferences, "performance"), nc_de(preferences));
  qovi::db::dade_tiebreaks::definir(texte_ou_rien(preferences, "departages_methode"));
  std::lock_guard verrou(mutex);
  appliquee = actuelle;
}

}  // namespace qw::config
