// Real Access files (.mdb/.dade from Dade or the federation) read with libmdb and converted once
// into this system's format: same tables, columns and values, in a SQLite file.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

namespace qovi::db {

// The converter program, built beside the programs: libmdb runs there, never in the caller's process.
inline constexpr const char* NOM_PROGRAMME_CONVERSION = "qovi_import_access";

// What a damaged file may cost the converter before it is stopped: far above what a sound file needs.
struct LimitesConversion {
  std::chrono::seconds delai{300};
  std::uint64_t memoire = 2ull << 30;  // address space, bytes
};

// Converts the Access file `source` into a new file `dest` (which must not exist): every user
// table with its columns in order and its rows, read by the converter program in a child process.
// Raises with a readable message on failure (a damaged file among them); a partial `dest` is removed.
void convertir_access(const std::filesystem::path& source, const std::filesystem::path& dest,
                      const LimitesConversion& limites = {});

// A converted copy of `source` for reading, made once per version of the file (path,
// modification time, size) in a private temporary folder removed at exit.
std::filesystem::path copie_convertie(const std::filesystem::path& source);

// Converts an Access tournament in place so that it can be written: the original is first
// copied into the `auto_save` folder beside it as <stem>_<YYYYmmdd-HHMMSS>_access<ext>, then the
// converted file replaces it. Returns the path of the copy of the original.
std::filesystem::path convertir_tournoi_access(const std::filesystem::path& chemin);

}  // namespace qovi::db
