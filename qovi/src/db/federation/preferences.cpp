/*
 * Loads the JSON object once, then works in memory: set() changes nothing on disk until save()
 * writes everything.
 */
#include "federation/preferences.h"

#include "xni/fichier.h"

namespace qovi::db::federation {

Preferences::Preferences(std::filesystem::path chemin) : chemin(std::move(chemin)) {
  try {
    // "this->" matters: the plain name is the parameter, already moved from.
    valeurs_ = nlohmann::ordered_json::parse(common3::xni::lire_octets(this->chemin.string()));
  } catch (const std::exception&) {
    valeurs_ = nlohmann::ordered_json::object();  // missing or unreadable: nothing remembered yet
  }
  // Valid JSON may still be an array or a number, on which set() by key would throw.
  if (!valeurs_.is_object()) valeurs_ = nlohmann::ordered_json::object();
}

nlohmann::ordered_json Preferences::get(const std::string& cle) const {
  auto it = valeurs_.find(cle);
  return it == valeurs_.end() ? nlohmann::ordered_json() : *it;
}

void Preferences::set(const std::string& cle, nlohmann::ordered_json valeur) {
  valeurs_[cle] = std::move(valeur);
}

void Preferences::save() const {
  if (!chemin.parent_path().empty()) std::filesystem::create_directories(chemin.parent_path());
  common3::xni::remplacer_fichier(chemin.string(), valeurs_.dump(2, ' ', false));
}

}  // namespace qovi::db::federation
