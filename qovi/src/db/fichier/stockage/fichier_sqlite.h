// File-level operations on tournament files: signatures, consistent copies, compaction.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace qovi::db {

// What tells one version of a file from another. A missing file gives all zeros.
struct Signature {
  std::int64_t mtime_ns = 0;
  std::int64_t taille = 0;
  std::uint32_t compteur = 0;  // SQLite's file change counter (0 for other files)
  // The write-ahead log beside it: once another program put the file in WAL mode, its commits land there
  // and leave the file itself as it was.
  std::int64_t wal_mtime_ns = 0;
  std::int64_t wal_taille = 0;
  bool operator==(const Signature&) const = default;
};

Signature signature_fichier(const std::filesystem::path& chemin);

// A consistent copy of a tournament file, taken with SQLite's backup interface even while
// other connections use it; `dest` is replaced. A file kept locked longer than ATTENTE_COPIE stops the copy
// with an error that says so.
inline constexpr std::chrono::milliseconds ATTENTE_COPIE{5000};
void copier_base(const std::filesystem::path& source, const std::filesystem::path& dest);

// Drops, in a copy of a file received from elsewhere, the triggers and views our schema never makes, and
// with `tables` every table it does not make either (a copy that leaves the machine holds only ours);
// returns them named for the user (objet_etranger), in the file's order.
std::vector<std::string> retirer_objets_etrangers(const std::filesystem::path& copie, bool tables = false);

// Writes a compacted copy of `source` to `dest` (VACUUM INTO); `dest` must not exist.
void compacter_vers(const std::filesystem::path& source, const std::filesystem::path& dest);

// Creates an empty SQLite file at `chemin` (rollback journal) and runs the given statements,
// already in SQLite's dialect, in one transaction. Used for the blank tournament.
void creer_base(const std::filesystem::path& chemin, const std::vector<std::string>& instructions);

// Name of a backup copy: <stem>_<YYYYmmdd-HHMMSS>_<motif><ext>, local time.
std::string nom_sauvegarde(const std::string& stem, const std::string& motif, const std::string& ext);
// The same at the moment `quand`.
std::string nom_sauvegarde(const std::string& stem, const std::string& motif, const std::string& ext,
                           std::time_t quand);

}  // namespace qovi::db
