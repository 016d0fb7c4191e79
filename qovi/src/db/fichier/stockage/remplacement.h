// A tournament file put in the place of another: the replaced one is backed up first, the new bytes arrive
// through a temporary file and a rename, and its side files follow.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "fichier/stockage/fichier_sqlite.h"

namespace qovi::db {

// A copy of the tournament file, with its side files, in `dossier` under a backup name for `motif`; a name
// already taken (two copies in one second) moves the time on, so a copy never replaces another.
std::filesystem::path sauvegarder_fichier(const std::filesystem::path& tournoi,
                                          const std::filesystem::path& dossier, const std::string& motif);

// Before `cible` (a closed tournament, or nothing) is replaced: its copy, with its side files, in the
// `auto_save` folder beside it; none when there is no file.
std::optional<std::filesystem::path> sauvegarder_remplace(const std::filesystem::path& cible);

// Copies the closed tournament `source` and its side files to `cible`, backed up first when it exists.
// On failure an existing `cible` keeps its bytes and a new one is removed with its side files.
void copier_tournoi(const std::filesystem::path& source, const std::filesystem::path& cible);

// Runs `creer`, which writes a new tournament at `cible`, after backing up the one it replaces and removing
// that one's side files (they would apply to the new file); when `creer` fails, what it wrote is removed.
void creer_a_la_place(const std::filesystem::path& cible, const std::function<void()>& creer);

// Puts the tournament `source` (complete, in our format) in place of the content of `cible` through SQLite's
// backup interface, so that a program holding `cible` open goes on writing to the same file; `source` is
// then removed. When `cible` no longer has the signature `avant` (another program wrote meanwhile), nothing
// is replaced, `source` is removed and std::runtime_error says so.
void remplacer_si_inchange(const std::filesystem::path& source, const std::filesystem::path& cible,
                           const Signature& avant);

}  // namespace qovi::db
