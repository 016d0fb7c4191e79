/*
 * Does the file-level work on SQLite databases: taking a signature, copying, removing foreign
 * objects, compacting, creating, and naming backups. Each database operation opens its own
 * connections, held by a `Base` that closes them on every way out, so nothing is shared between
 * calls. Copying and creating both open their target through ouvrir_creation, whose error names
 * the folder and takes its reason from cause(). SQLite failures leave as std::runtime_error with a
 * French message.
 */
#include "fichier/stockage/fichier_sqlite.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "fichier/stockage/acces.h"
#include "fichier/stockage/schema.h"

namespace qovi::db {

namespace fs = std::filesystem;

namespace {

using Base = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

// `Base` takes the handle before the result is tested, because SQLite usually gives one even when
// opening fails: it carries the error text and must still be closed. It is null only when memory
// ran out.
Base ouvrir(const fs::path& chemin, int drapeaux) {
  sqlite3* brut = nullptr;
  int rc = sqlite3_open_v2(uri_fichier(chemin, (drapeaux & SQLITE_OPEN_READONLY) != 0).c_str(), &brut,
                           drapeaux | SQLITE_OPEN_URI, nullptr);
  Base db(brut, sqlite3_close);
  if (rc != SQLITE_OK)
    throw std::runtime_error("Ouverture impossible de " + chemin.string() + " : " +
                             (brut ? sqlite3_errmsg(brut) : "mémoire"));
  // A lock held by another program is waited for up to 2 s before SQLite reports it as busy.
  sqlite3_busy_timeout(db.get(), 2000);
  return db;
}

// Why SQLite could not write a copy, in the user's words; SQLite's own text stays as a detail.
std::string cause(sqlite3* db, int rc, const fs::path& dossier) {
  // The system's errno is often more precise than SQLite's code, so both are used. Codes are
  // masked with 0xff because extended ones keep the basic code in the low byte:
  // SQLITE_IOERR_WRITE, 778, gives 10, SQLITE_IOERR.
  int e = db ? sqlite3_system_errno(db) : 0;
  // SQLite retries a failed creation read-only, whose "missing" hides why the folder refused it.
  if ((e == ENOENT || e == 0) && fs::is_directory(dossier) && ::access(dossier.c_str(), W_OK) != 0) e = errno;
  // The order matters, the first match wins: an I/O error whose errno is ENOSPC is told as a full
  // disk, and the general I/O wording is kept for what no earlier test explains.
  std::string quoi;
  if ((rc & 0xff) == SQLITE_FULL || e == ENOSPC || e == EDQUOT)
    quoi = "disque plein";
  else if ((rc & 0xff) == SQLITE_READONLY || e == EROFS)
    quoi = "dossier ou support en lecture seule";
  else if (e == EACCES || e == EPERM)
    quoi = "accès refusé (droits du dossier)";
  else if (e == ENOENT || e == ENOTDIR)
    quoi = "dossier introuvable";
  else if ((rc & 0xff) == SQLITE_IOERR)
    quoi = "erreur de lecture ou d'écriture sur le disque";
  else if ((rc & 0xff) == SQLITE_CANTOPEN)
    quoi = "fichier impossible à créer";
  else
    quoi = "erreur de la base";
  return quoi + " (" + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ")";
}

// A bare file name has an empty parent, shown as "." so that the message still names a folder.
std::string dossier_de(const fs::path& chemin) {
  const fs::path d = chemin.parent_path();
  return d.empty() ? "." : d.string();
}

// Opens an existing file as well as creating one; callers that must not touch an existing file
// check for it first.
Base ouvrir_creation(const fs::path& chemin) {
  sqlite3* brut = nullptr;
  int rc = sqlite3_open_v2(chemin.c_str(), &brut, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Base db(brut, sqlite3_close);
  if (rc != SQLITE_OK)
    throw std::runtime_error("Création impossible dans le dossier « " + dossier_de(chemin) +
                             " » : " + cause(brut, rc, chemin.parent_path()));
  return db;
}

// The message is copied before SQLite's buffer is freed, then thrown.
void executer_sql(sqlite3* db, const std::string& sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::string m = err ? err : sqlite3_errmsg(db);
    sqlite3_free(err);
    throw std::runtime_error(m);
  }
}

}  // namespace

namespace {

// Seconds and nanoseconds in one number: 2 s and 5 ns give 2000000005.
std::int64_t mtime_ns(const struct stat& st) {
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

}  // namespace

// A file that cannot be examined gives a default signature, not an exception. The -wal file counts
// too, because in WAL mode a commit can land there and leave the main file unchanged.
Signature signature_fichier(const fs::path& chemin) {
  Signature s;
  struct stat st {};
  if (::stat(chemin.c_str(), &st) != 0) return s;
  s.mtime_ns = mtime_ns(st);
  s.taille = static_cast<std::int64_t>(st.st_size);
  if (struct stat wal{}; ::stat((chemin.string() + "-wal").c_str(), &wal) == 0) {
    s.wal_mtime_ns = mtime_ns(wal);
    s.wal_taille = static_cast<std::int64_t>(wal.st_size);
  }
  // Bytes 24 to 27 of an SQLite header are the file change counter, high byte first: 0, 0, 1, 2
  // read as 258. The format is checked first, as these bytes mean something else in another kind
  // of file.
  if (const auto tete = entete_fichier(chemin); tete && format_entete(*tete) == FormatFichier::Sqlite)
    s.compteur = (std::uint32_t{(*tete)[24]} << 24) | (std::uint32_t{(*tete)[25]} << 16) |
                 (std::uint32_t{(*tete)[26]} << 8) | (*tete)[27];
  return s;
}

// Copies through SQLite's backup interface rather than byte by byte, so the copy is consistent
// even if another program uses the source. The source is opened first: if it is missing, the
// destination is not created.
void copier_base(const fs::path& source, const fs::path& dest) {
  Base src = ouvrir(source, SQLITE_OPEN_READONLY);
  Base dst = ouvrir_creation(dest);
  // Chooses whom to blame: an unreadable or damaged database points to the source, anything else
  // to the destination folder, with the reason read from `dst`.
  const auto echec = [&](int rc) {
    if ((rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT)
      return std::runtime_error("Sauvegarde impossible : « " + source.string() +
                                " » n'est pas un tournoi lisible (" + sqlite3_errstr(rc) + ")");
    return std::runtime_error("Sauvegarde impossible dans le dossier « " + dossier_de(dest) +
                              " » : " + cause(dst.get(), rc, dest.parent_path()));
  };
  sqlite3_backup* b = sqlite3_backup_init(dst.get(), "main", src.get(), "main");
  // When the backup cannot start, SQLite leaves the error on the destination connection.
  if (!b) throw echec(sqlite3_errcode(dst.get()));
  // Another program may hold either file for a moment, never for ever: the window waits that long at most.
  const auto fin = std::chrono::steady_clock::now() + ATTENTE_COPIE;
  int rc;
  bool occupe = false;
  do {
    // -1 asks for all remaining pages in one step. A busy or locked file is tried again every 50
    // ms until the deadline, which is tested after the step so that at least one attempt is made;
    // any other error ends the loop.
    rc = sqlite3_backup_step(b, -1);
    occupe = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
    if (occupe && std::chrono::steady_clock::now() >= fin) break;
    if (occupe) sqlite3_sleep(50);
  } while (rc == SQLITE_OK || occupe);
  // Ends the backup before any throw below: SQLite refuses to close a connection that still has
  // one unfinished.
  sqlite3_backup_finish(b);
  if (occupe)
    throw std::runtime_error(fmt::format(
        "Sauvegarde impossible : fichier verrouillé par un autre programme depuis {} s ({}), copie "
        "abandonnée",
        std::chrono::duration_cast<std::chrono::seconds>(ATTENTE_COPIE).count(), sqlite3_errstr(rc)));
  if (rc != SQLITE_DONE) throw echec(rc);
  // The journal mode is copied with the pages, so a source in WAL mode would give a WAL copy.
  // DELETE lets the copy stand as a single file.
  executer_sql(dst.get(), "PRAGMA journal_mode=DELETE");
}

// Drops the triggers and views, and with `tables` also the tables that are not in the schema, then
// returns a label for each object dropped. It changes the file it is given, so it is meant for a
// copy.
std::vector<std::string> retirer_objets_etrangers(const fs::path& copie, bool tables) {
  Base db = ouvrir(copie, SQLITE_OPEN_READWRITE);
  std::vector<std::pair<std::string, std::string>> objets;
  sqlite3_stmt* brut = nullptr;
  // The underscore is a LIKE wildcard, hence the escape: only names starting with "sqlite_" are
  // left out, which SQLite reserves for itself.
  const char* requete =
      tables ? "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view', 'table') "
               "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"
             : SQL_OBJETS_ETRANGERS;
  if (sqlite3_prepare_v2(db.get(), requete, -1, &brut, nullptr) != SQLITE_OK)
    throw std::runtime_error("Lecture impossible de " + copie.string() + " : " + sqlite3_errmsg(db.get()));
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> st(brut, sqlite3_finalize);
  const auto colonne = [&st](int i) {
    const auto* t = sqlite3_column_text(st.get(), i);
    return std::string(t ? reinterpret_cast<const char*>(t) : "");
  };
  while (sqlite3_step(st.get()) == SQLITE_ROW)
    if (colonne(0) != "table" || !table_du_schema(colonne(1))) objets.emplace_back(colonne(0), colonne(1));
  // Finalises the query before the drops, since SQLite refuses to drop a table while a statement
  // is still reading.
  st.reset();
  std::vector<std::string> noms;
  // With nothing to remove, the file is not written at all.
  if (objets.empty()) return noms;
  // What is dropped leaves no bytes in the file's free pages.
  executer_sql(db.get(), "PRAGMA secure_delete = ON");
  // All the drops are one transaction: if one fails, the exception closes the connection and
  // SQLite undoes the others.
  executer_sql(db.get(), "BEGIN IMMEDIATE");
  for (const auto& [type, nom] : objets) {
    // Quotes the name as an identifier, doubling the quotes inside it: a"b becomes "a""b". The
    // closing quote is added in the DROP statement.
    std::string cite = "\"";
    for (char c : nom) cite += c == '"' ? std::string("\"\"") : std::string(1, c);
    const std::string quoi = type == "trigger" ? "TRIGGER" : type == "table" ? "TABLE" : "VIEW";
    // A table's triggers go with it.
    executer_sql(db.get(), "DROP " + quoi + " IF EXISTS " + cite + "\"");
    noms.push_back(objet_etranger(type, nom));
  }
  executer_sql(db.get(), "COMMIT");
  return noms;
}

// Writes a compacted copy to a new file and leaves the source as it is.
void compacter_vers(const fs::path& source, const fs::path& dest) {
  if (fs::exists(dest)) throw std::runtime_error("Le fichier existe déjà : " + dest.string());
  // Starts empty so that the opening can sit inside the try, which puts this operation's prefix
  // before the message.
  Base src(nullptr, sqlite3_close);
  try {
    src = ouvrir(source, SQLITE_OPEN_READONLY);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("compactage impossible : ") + e.what());
  }
  sqlite3_stmt* brut = nullptr;
  if (sqlite3_prepare_v2(src.get(), "VACUUM INTO ?", -1, &brut, nullptr) != SQLITE_OK)
    throw std::runtime_error("compactage impossible : " + std::string(sqlite3_errmsg(src.get())));
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> st(brut, sqlite3_finalize);
  std::string cible = dest.string();
  // Passed as a bound value, so quotes or spaces in the path need no escaping.
  sqlite3_bind_text(st.get(), 1, cible.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(st.get()) != SQLITE_DONE) {
    std::string m = sqlite3_errmsg(src.get());
    // With the error code, a failed removal throws nothing and the message of the failed VACUUM
    // still reaches the caller.
    std::error_code ec;
    fs::remove(dest, ec);  // a half-written copy must not pass for a compacted file
    throw std::runtime_error("compactage impossible : " + m);
  }
}

// Runs the instructions in one transaction, in the order given: a failing one throws, and closing
// the connection undoes those before it.
void creer_base(const fs::path& chemin, const std::vector<std::string>& instructions) {
  // Needed because ouvrir_creation would open an existing file and the instructions would then run
  // on it.
  if (fs::exists(chemin)) throw std::runtime_error("Le fichier existe déjà : " + chemin.string());
  Base db = ouvrir_creation(chemin);
  executer_sql(db.get(), "PRAGMA journal_mode=DELETE");
  executer_sql(db.get(), "BEGIN");
  for (const auto& sql : instructions) executer_sql(db.get(), sql);
  executer_sql(db.get(), "COMMIT");
}

std::string nom_sauvegarde(const std::string& stem, const std::string& motif, const std::string& ext) {
  return nom_sauvegarde(stem, motif, ext,
                        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

// Builds the name from the local time of `quand`: stem "open", motif "backup" and ext ".dade" on 5
// March 2024 at 14:07:09 give open_20240305-140709_backup.dade. The time goes down to the second,
// so two calls within the same second with the same parts give the same name.
std::string nom_sauvegarde(const std::string& stem, const std::string& motif, const std::string& ext,
                           std::time_t quand) {
  std::tm tm{};
  localtime_r(&quand, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return stem + "_" + buf + "_" + motif + ext;
}

}  // namespace qovi::db
