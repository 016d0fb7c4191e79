// The user preferences file config.json: a JSON object read whole, changed key by key, saved whole.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace qovi::db::federation {

class Preferences {
 public:
  // Reads the file; a missing or unreadable one gives empty preferences.
  explicit Preferences(std::filesystem::path chemin);

  // The value of a key, null when absent.
  nlohmann::ordered_json get(const std::string& cle) const;
  void set(const std::string& cle, nlohmann::ordered_json valeur);
  // Writes the whole file through a temporary file renamed over it.
  void save() const;

  const std::filesystem::path chemin;

 private:
  nlohmann::ordered_json valeurs_;
};

}  // namespace qovi::db::federation
