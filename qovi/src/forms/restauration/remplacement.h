// Replacing a tournament file by a backup copy. The copy is checked first (a readable tournament; an
// Access copy is converted, never taken as it is), and the live file is overwritten through SQLite's
// backup interface, in place, so that another program holding it open goes on writing to the same file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "fichier/identite/identite.h"

namespace qovi::forms::restauration {

class CopieVerifiee {
 public:
  // Raises with the arbiter's message when `copie` cannot stand for a tournament; nothing is touched.
  // An Access copy is converted into a temporary file beside `tournoi`.
  CopieVerifiee(const std::filesystem::path& copie, const std::filesystem::path& tournoi);
  ~CopieVerifiee();
  CopieVerifiee(const CopieVerifiee&) = delete;
  CopieVerifiee& operator=(const CopieVerifiee&) = delete;

  // Puts the checked content in place of `tournoi`'s, bearing `identite` when it is one: a backup taken
  // before the file had its identity is still this tournament, and its journal lines stay its own.
  void remplacer(const std::filesystem::path& tournoi, db::Identite identite = db::SANS_IDENTITE) const;

  // The identity the copy bears.
  db::Identite identite() const;

 private:
  std::filesystem::path source_;
  std::optional<std::filesystem::path> converti_;
};

// Raises when `chemin` is not a readable tournament with its INFO and JOUEUR tables.
void verifier_tournoi(const std::filesystem::path& chemin, const std::string& nom);

}  // namespace qovi::forms::restauration
