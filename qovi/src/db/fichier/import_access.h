// Real Access files (.mdb/.dade from Dade or the federation) read with libmdb and converted once
// into this system's format: same tables, columns and values, in a SQLite file.
#pragma once

#include <filesystem>

namespace qovi::db {

// Converts the Access file `source` into a new file `dest` (which must not exist): every user
// table with its columns in order and its rows. Raises with a readable message on failure; a
// partial `dest` is removed.
void convertir_access(const std::filesystem::path& source, const std::filesystem::path& dest);

// A converted copy of `source` for reading, made once per version of the file (path,
// modification time, size) in a private temporary folder removed at exit.
std::filesystem::path copie_convertie(const std::filesystem::path& source);

// Converts an Access tournament in place so that it can be written: the original is first
// copied into the `auto_save` folder beside it as <stem>_<YYYYmmdd-HHMMSS>_access<ext>, then the
// converted file replaces it. Returns the path of the copy of the original.
std::filesystem::path convertir_tournoi_access(const std::filesystem::path& chemin);

}  // namespace qovi::db
