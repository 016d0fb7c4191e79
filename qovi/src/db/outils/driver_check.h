#pragma once
// Opening a tournament file in a child process of the program, so that a driver that crashes or hangs on it
// takes down the child and not the caller; and the installed driver in words, for the messages about it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "processus.h"

namespace qovi::db::driver_check {

inline constexpr std::string_view ARG = "--driver-check";
inline constexpr int DELAI = 40;  // seconds

struct Resultat {
  bool ok;             // the file may be opened in the caller's process
  std::string detail;  // in French, for the user and the log
  bool operator==(const Resultat&) const = default;
};

// Tests `fichier` in a child started from the running executable; blocks at most `delai` seconds.
Resultat tester(const std::filesystem::path& fichier, int delai = DELAI);

// The child's side: opens, reads and closes the file; 0, or 2 after writing the error's line on standard
// output.
int executer(const std::filesystem::path& fichier);

// The driver's name, version and library, or the name and " : introuvable (pilote non installé ?)".
std::string pilote_access();

// Internals, visible for their tests.
std::vector<std::string> _commande(const std::filesystem::path& fichier);
// The version in a library's real file name (libx-1.2.so, libx.so.1.2), or "".
std::string _version(const std::filesystem::path& chemin);
Resultat interpreter(const common3::ResultatProcessus& r, int delai);

}  // namespace qovi::db::driver_check
