// The desktop manager's settings: where qovi.xni and config.json lie, the user preferences of config.json
// (with the recent lists), the icon size and the folder of the shipped engines.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "federation/preferences.h"

namespace qovi::app {

// The program's qovi.xni: beside the program unless the program (or a test) names another place. Its folder
// is the base of the relative paths of the settings.
std::filesystem::path app_xni();
// The user's own qovi.xni, beside config.json: read over the program's, and where the program writes its
// settings (an installed program's copy is not the user's to change, and a build rewrites it).
std::filesystem::path xni_utilisateur();
// Makes every read of the settings take the user's file over the program's; called once at start.
void installer_xni_utilisateur();
// config.json, under the per-user application-data folder, where the web companion also reads it.
std::filesystem::path chemin_config();
// The folder of the shipped engines, one sub-folder each with its install.xni.
std::filesystem::path dossier_moteurs();

inline constexpr std::array<int, 3> TAILLES_ICONES = {16, 24, 32};

// The user preferences. Changes stay in memory until `save`; the user-interface thread only.
class Config {
 public:
  explicit Config(std::filesystem::path chemin);

  const std::filesystem::path& chemin() const { return preferences_.chemin; }

  // The stored value; null when absent.
  nlohmann::ordered_json get(const std::string& cle) const;
  // The stored value; `defaut` when absent or null.
  nlohmann::ordered_json get(const std::string& cle, nlohmann::ordered_json defaut) const;
  // The keys that are always there give their default when not stored: "last_files" an empty list,
  // "modele_path" the shipped blank tournament. Any other key as `get`.
  nlohmann::ordered_json operator[](const std::string& cle) const;
  void set(const std::string& cle, nlohmann::ordered_json valeur);
  // The stored value taken as a truth value: false when absent, null, false, 0 or empty.
  bool vrai(const std::string& cle) const;
  // Writes the whole file through a renamed temporary file; a failure is a std::system_error.
  void save() const;

  // Recent lists, the most recent first: tournament files ("last_files"), their folders ("last_dirs"),
  // event files ("evenements_recents").
  std::vector<std::string> last_files() const;
  std::vector<std::string> dossiers_recents() const;
  std::vector<std::string> evenements_recents() const;
  // Puts the tournament first in the recent files and its folder first in the recent folders.
  void add_last_file(const std::filesystem::path& chemin);
  // True when the path was among the recent files.
  bool retirer_fichier(const std::filesystem::path& chemin);
  void ajouter_evenement_recent(const std::filesystem::path& chemin);
  // Drops the files and folders that no longer exist from the three lists; true when one changed.
  bool purger_recents();

  // The same preferences, for the components of the data layer that keep their own keys.
  db::federation::Preferences& preferences() { return preferences_; }

 private:
  void set_liste(const std::string& cle, const std::vector<std::string>& liste);

  db::federation::Preferences preferences_;
};

// The program's preferences, read from chemin_config() at first use.
Config& config();
// Reads them again from chemin_config() (tests that change the application-data folder).
Config& recharger_config();

// The icon size chosen (preference "taille_icones"): one of TAILLES_ICONES, 16 otherwise.
int taille_icones();

}  // namespace qovi::app
