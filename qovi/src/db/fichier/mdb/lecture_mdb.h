// The conversion of an Access file into this system's format with libmdb, in the calling process. libmdb is
// not safe on damaged files: everything but the converter program goes through convertir_access
// (import_access.h), which runs it in a child process under limits.
#pragma once

#include <filesystem>

namespace qovi::db {

// Every user table of `source` with its columns in order and its rows, into the new SQLite file `dest`; a
// partial `dest` is removed on failure.
void convertir_mdb(const std::filesystem::path& source, const std::filesystem::path& dest);

}  // namespace qovi::db
