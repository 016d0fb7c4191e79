// The complete JSON save of a tournament (public document and private complement) and its JSON
// chess file (JCH), the TRF-26 text converted by the tolvane library.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fichier/tournoi.h"

namespace qovi::db {

// A tolvane module that this program does not hold.
class ModuleIntrouvable : public std::runtime_error {
 public:
  ModuleIntrouvable(std::string module, const std::string& message)
      : std::runtime_error(message), module_(std::move(module)) {}
  const std::string& module() const { return module_; }

 private:
  std::string module_;
};

// Checks that the tolvane module `module` (such as "tolvane.trf2json") is available and returns
// its name; ModuleIntrouvable, with the advice to the arbiter, when it is not.
std::string tolvane(std::string_view module);

// Writes `out/<nom_fichier>_complet.json` and, readable by its owner only,
// `out/<nom_fichier>_complet.priv.json`; returns the public file's path.
std::filesystem::path export_json_complet(const Tournoi& tournoi);

// Writes `out/<nom_fichier>.json`; a failed conversion leaves an earlier file as it was.
std::filesystem::path export_jch(const Tournoi& tournoi);

}  // namespace qovi::db
