// Program options of the [general] section of qovi.xni (with the user's file over it), shared by the desktop
// manager and the web companion so that both number boards the same way. A query never fails on the file's
// account: an absent, empty or invalid value, a missing or unparsable file all give the option's default.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "fichiers.h"
#include "reference/reglages_xni.h"
#include "xni_document.h"

namespace qovi::db {

inline constexpr std::array<std::string_view, 3> AFFICHAGES_FIXE = {"numero", "initial", "double"};

class OptionsQovi {
 public:
  explicit OptionsQovi(std::filesystem::path chemin) : chemin(std::move(chemin)) {}

  // Trimmed text of a [general] key; none when the file is inaccessible or unparsable, the key
  // absent or its value a list or a map.
  std::optional<std::string> valeur(const std::string& cle) const;

  bool garder_table_trou() const;
  bool indicateur() const;
  bool controle_appariement() const;
  bool controle_ouverture() const;
  std::string niveau_visionneuse() const;
  std::string affichage_fixe() const;

  const std::filesystem::path chemin;

 private:
  // Replaced as a whole, so that no query pairs a new signature with the old values, whatever the
  // thread.
  struct Instantane {
    std::optional<SignatureReglages> signature;
    std::map<std::string, common3::XniValue> valeurs;
  };

  std::shared_ptr<const Instantane> instantane(const SignatureReglages& actuelle) const;

  mutable std::mutex mutex_;
  mutable std::shared_ptr<const Instantane> instantane_ = std::make_shared<const Instantane>();
};

}  // namespace qovi::db
