// Journal lines that could not be written, also kept on disk: one small file per tournament file in the
// program's per-user folder, so that a run that ends before the journal can be written again hands them
// to the next run that opens the tournament.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "saisie/saisies.h"

namespace qovi::db::saisies {

struct LigneEnAttente {
  EntreeJournal entree;
  std::string source;
  // Read back from the file of an earlier run, which may have appended it just before it ended.
  bool relue = false;
};

// The per-user folder of the running program; an empty path keeps the lines in memory only. The desktop
// manager and the web companion each name their own, so that neither rewrites the other's file.
extern std::function<std::filesystem::path()> dossier_attente;

// The tournament file's absolute path, which names its lines in memory and on disk.
std::string cle_attente(const std::filesystem::path& tournoi);
// The file that holds the lines of the tournament file `tournoi`; none without a folder.
std::optional<std::filesystem::path> fichier_attente(const std::filesystem::path& tournoi);
// What an earlier run left for `tournoi`, oldest first; none when there is no file or it cannot be read.
std::vector<LigneEnAttente> lire_attente(const std::filesystem::path& tournoi);
// Replaces the file with `lignes` (a temporary renamed over it), or removes it when there are none;
// file errors are std::system_error.
void ecrire_attente(const std::filesystem::path& tournoi, const std::vector<LigneEnAttente>& lignes);

}  // namespace qovi::db::saisies
