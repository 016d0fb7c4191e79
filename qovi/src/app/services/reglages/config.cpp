#include "services/reglages/config.h"

#include <algorithm>
#include <memory>

#include "appariement/configuration/parametres.h"
#include "fichier/tournoi.h"
#include "fichiers.h"
#include "processus.h"
#include "reference/modes_menu.h"
#include "reference/reglages_xni.h"
#include "services/reglages/recents.h"

namespace qovi::app {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

constexpr const char* LAST_FILES = "last_files";
constexpr const char* LAST_DIRS = "last_dirs";
constexpr const char* EVENEMENTS = "evenements_recents";

bool fichier_existe(const fs::path& p) {
  std::error_code ignore;
  return fs::is_regular_file(p, ignore);
}

bool dossier_existe(const fs::path& p) {
  std::error_code ignore;
  return fs::is_directory(p, ignore);
}

std::unique_ptr<Config>& instance() {
  static std::unique_ptr<Config> c;
  return c;
}

}  // namespace

fs::path app_xni() { return appariement::app_xni(); }

fs::path xni_utilisateur() { return db::xni_utilisateur(chemin_config()); }

void installer_xni_utilisateur() {
  db::definir_xni_utilisateur([] { return xni_utilisateur(); });
}

fs::path chemin_config() { return common3::dossier_donnees() / "brisquel" / "qovi" / "config.json"; }

fs::path dossier_moteurs() { return common3::executable_courant().parent_path() / "moteurs"; }

Config::Config(fs::path chemin) : preferences_(std::move(chemin)) {}

ordered_json Config::get(const std::string& cle) const { return preferences_.get(cle); }

ordered_json Config::get(const std::string& cle, ordered_json defaut) const {
  ordered_json valeur = preferences_.get(cle);
  return valeur.is_null() ? defaut : valeur;
}

ordered_json Config::operator[](const std::string& cle) const {
  if (cle == LAST_FILES) return last_files();
  if (cle == "modele_path") return get(cle, db::modele_vierge().string());
  return get(cle);
}

bool Config::vrai(const std::string& cle) const {
  const nlohmann::ordered_json valeur = get(cle);
  if (valeur.is_boolean()) return valeur.get<bool>();
  if (valeur.is_number()) return valeur.get<double>() != 0;
  if (valeur.is_string()) return !valeur.get<std::string>().empty();
  return !valeur.is_null() && !valeur.empty();
}

void Config::set(const std::string& cle, ordered_json valeur) { preferences_.set(cle, std::move(valeur)); }

void Config::save() const { preferences_.save(); }

std::vector<std::string> Config::last_files() const { return recents::chemins(get(LAST_FILES)); }
std::vector<std::string> Config::dossiers_recents() const { return recents::chemins(get(LAST_DIRS)); }
std::vector<std::string> Config::evenements_recents() const { return recents::chemins(get(EVENEMENTS)); }

void Config::set_liste(const std::string& cle, const std::vector<std::string>& liste) {
  set(cle, ordered_json(liste));
}

void Config::add_last_file(const fs::path& chemin) {
  const fs::path normal = recents::forme_normale(chemin);
  set_liste(LAST_FILES, recents::en_tete(last_files(), normal));
  set_liste(LAST_DIRS, recents::en_tete(dossiers_recents(), normal.parent_path()));
}

bool Config::retirer_fichier(const fs::path& chemin) {
  bool retire = false;
  auto liste = recents::sans(last_files(), chemin, &retire);
  if (retire) set_liste(LAST_FILES, liste);
  return retire;
}

void Config::ajouter_evenement_recent(const fs::path& chemin) {
  set_liste(EVENEMENTS, recents::en_tete(evenements_recents(), chemin));
}

bool Config::purger_recents() {
  bool change = false;
  const auto purger = [&](const char* cle, const std::vector<std::string>& liste,
                          bool (*existe)(const fs::path&)) {
    auto gardes = recents::filtres(liste, existe);
    if (gardes.size() == liste.size()) return;
    set_liste(cle, gardes);
    change = true;
  };
  purger(LAST_FILES, last_files(), fichier_existe);
  purger(LAST_DIRS, dossiers_recents(), dossier_existe);
  purger(EVENEMENTS, evenements_recents(), fichier_existe);
  return change;
}

Config& config() {
  if (!instance()) instance() = std::make_unique<Config>(chemin_config());
  return *instance();
}

Config& recharger_config() {
  instance() = std::make_unique<Config>(chemin_config());
  return *instance();
}

int taille_icones() {
  const ordered_json valeur = config().get("taille_icones");
  if (!valeur.is_number_integer()) return TAILLES_ICONES[0];
  const auto taille = valeur.get<long long>();
  const bool connue = std::find(TAILLES_ICONES.begin(), TAILLES_ICONES.end(), taille) != TAILLES_ICONES.end();
  return connue ? static_cast<int>(taille) : TAILLES_ICONES[0];
}

}  // namespace qovi::app
