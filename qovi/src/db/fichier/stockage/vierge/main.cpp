// Build step: writes the blank tournament the programs ship, from the schema definition.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

#include "fichier/stockage/schema.h"

// Exits with 2 on wrong usage, 1 when SQLite fails and 0 once everything is committed.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <fichier.dade>\n", argv[0]);
    return 2;
  }
  std::filesystem::path cible = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(cible.parent_path(), ec);
  // An existing file would make the CREATE TABLE statements fail.
  std::filesystem::remove(cible, ec);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "%s\n", db ? sqlite3_errmsg(db) : "sqlite3_open_v2");
    return 1;
  }
  // The journal mode is set before BEGIN, since SQLite does not change it inside a transaction.
  int rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; BEGIN", nullptr, nullptr, nullptr);
  // The first error stays in `rc` and skips the remaining statements and the COMMIT; closing then
  // rolls the transaction back.
  for (const auto& sql : qovi::db::instructions_vierge())
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
  sqlite3_close(db);
  return rc == SQLITE_OK ? 0 : 1;
}
