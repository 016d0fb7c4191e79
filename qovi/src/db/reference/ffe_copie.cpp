/*
 * Keeps a local SQLite copy of a player base and rebuilds it once the source no longer matches the
 * origin recorded in the copy. copie_locale derives the copy's name from the source path, takes
 * the source's signature and lets a_jour compare it with the stored one. On a mismatch, construire
 * converts or copies the source to a temporary file, preparer_copie adds the search columns,
 * indexes and origin row, and a rename puts the result in place. The SQL functions registered
 * along the way call the same folding and number parsing as C++ code.
 */
#include "reference/ffe_copie.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "brislog/liaison/rendezvous.h"
#include "fichier/stockage/acces.h"
#include "fichiers.h"
#include "fichier/stockage/fichier_sqlite.h"
#include "fichier/mdb/import_access.h"
#include "reference/referentiel_texte.h"
#include "xni/unicode.h"

namespace qovi::db {

namespace fs = std::filesystem;

namespace {

// Raised whenever the folded columns or indexes change, so that older copies are rebuilt.
constexpr int VERSION_COPIE = 1;

using Base = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

// The handle is wrapped before the result is tested, because SQLite usually returns one even when
// opening fails and it must still be closed. It is null only when memory ran out.
Base ouvrir_base(const fs::path& chemin, int drapeaux) {
  sqlite3* brut = nullptr;
  int rc = sqlite3_open_v2(chemin.c_str(), &brut, drapeaux, nullptr);
  Base db(brut, sqlite3_close);
  if (rc != SQLITE_OK)
    throw std::runtime_error("Base de référence illisible : " + chemin.string() + " (" +
                             (brut ? sqlite3_errmsg(brut) : "mémoire") + ")");
  sqlite3_busy_timeout(db.get(), 2000);
  return db;
}

// `source` serves only the error text: the statements run on the copy, but the user knows the
// original file.
void executer(sqlite3* db, const std::string& sql, const fs::path& source) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::string m = err ? err : sqlite3_errmsg(db);
    sqlite3_free(err);
    throw std::runtime_error("Base de référence illisible : " + source.string() + " (" + m + ")");
  }
}

using Instruction = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// The result is null when the SQL does not compile, for example because a table is missing. A
// statement must be destroyed before its connection, since sqlite3_close refuses to close while
// one is alive; declaring it after the Base ensures that.
Instruction preparer(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  return Instruction(st, sqlite3_finalize);
}

bool a_table(sqlite3* db, const char* table) {
  auto st = preparer(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)");
  if (!st) return false;
  sqlite3_bind_text(st.get(), 1, table, -1, SQLITE_STATIC);
  return sqlite3_step(st.get()) == SQLITE_ROW;
}

// sqlite3_value_text comes before sqlite3_value_bytes, so that the size is that of the UTF-8 form.
// SQLITE_TRANSIENT makes SQLite take its own copy, as `plie` dies on return.
void plier_sql(sqlite3_context* ctx, int, sqlite3_value** args) {
  if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
  std::string plie = plier_casse(std::string_view(t, static_cast<std::size_t>(sqlite3_value_bytes(args[0]))));
  sqlite3_result_text(ctx, plie.data(), static_cast<int>(plie.size()), SQLITE_TRANSIENT);
}

void numero_fide_sql(sqlite3_context* ctx, int, sqlite3_value** args) {
  std::optional<std::string> n;
  if (sqlite3_value_type(args[0]) != SQLITE_NULL) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    n = numero_fide(std::string_view(t, static_cast<std::size_t>(sqlite3_value_bytes(args[0]))));
  }
  if (n)
    sqlite3_result_text(ctx, n->data(), static_cast<int>(n->size()), SQLITE_TRANSIENT);
  else
    sqlite3_result_null(ctx);
}

// What the copy was made from; a different answer means the copy is stale.
struct Origine {
  std::string chemin;
  Signature sig;
  bool operator==(const Origine&) const = default;
};

Origine origine_de(const fs::path& source) { return {source.string(), signature_fichier(source)}; }

// Every doubt counts as stale: no file, no qovi_copie table, no row, or an exception all return
// false, which costs a rebuild but never fails the caller.
bool a_jour(const fs::path& copie, const Origine& attendue) {
  std::error_code ec;
  if (!fs::is_regular_file(copie, ec)) return false;
  try {
    Base db = ouvrir_base(copie, SQLITE_OPEN_READONLY);
    auto st = preparer(db.get(), "SELECT chemin, mtime_ns, taille, compteur, version FROM qovi_copie");
    // The type test keeps a null path from reaching std::string, which cannot be built from a null
    // pointer.
    if (!st || sqlite3_step(st.get()) != SQLITE_ROW || sqlite3_column_type(st.get(), 0) != SQLITE_TEXT)
      return false;
    Origine lue{reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)),
                {sqlite3_column_int64(st.get(), 1), sqlite3_column_int64(st.get(), 2),
                 static_cast<std::uint32_t>(sqlite3_column_int64(st.get(), 3))}};
    return lue == attendue && sqlite3_column_int(st.get(), 4) == VERSION_COPIE;
  } catch (const std::exception&) {
    return false;
  }
}

// Adds the folded columns, the search indexes and the origin record to a fresh copy.
void preparer_copie(const fs::path& copie, const fs::path& source, const Origine& origine) {
  Base db = ouvrir_base(copie, SQLITE_OPEN_READWRITE);
  for (const char* table : {"JOUEUR", "CLUB"})
    if (!a_table(db.get(), table))
      throw std::runtime_error(
          fmt::format("La base de référence {} n'a pas de table {}", source.string(), table));
  // These functions exist on this connection only. That is enough, because the UPDATEs store their
  // results as plain text and the indexes cover the stored columns, so later readers need neither
  // function.
  sqlite3_create_function_v2(db.get(), "qovi_plier", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                             plier_sql, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db.get(), "qovi_numero_fide", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                             numero_fide_sql, nullptr, nullptr, nullptr);
  // The journal mode is set before BEGIN because SQLite cannot leave WAL inside a transaction.
  // With DELETE the finished base is a single file, which the rename in construire relies on. The
  // index on {0}, {1} cannot serve a search by first name alone, hence the separate one on {1}.
  std::string sql = fmt::format(
      "PRAGMA journal_mode=DELETE;"
      "BEGIN;"
      "ALTER TABLE JOUEUR ADD COLUMN {0} TEXT;"
      "ALTER TABLE JOUEUR ADD COLUMN {1} TEXT;"
      "ALTER TABLE JOUEUR ADD COLUMN {3} TEXT;"
      "ALTER TABLE CLUB ADD COLUMN {0} TEXT;"
      "ALTER TABLE CLUB ADD COLUMN {2} TEXT;"
      "UPDATE JOUEUR SET {0} = qovi_plier(Nom), {1} = qovi_plier(Prenom), {3} = qovi_numero_fide(FideCode);"
      "UPDATE CLUB SET {0} = qovi_plier(Nom), {2} = qovi_plier(Commune);"
      "CREATE INDEX qovi_joueur_nom ON JOUEUR({0}, {1});"
      "CREATE INDEX qovi_joueur_prenom ON JOUEUR({1});"
      "CREATE INDEX qovi_joueur_nrffe ON JOUEUR(NrFFE);"
      "CREATE INDEX qovi_joueur_fide ON JOUEUR({3});"
      "CREATE INDEX qovi_joueur_ref ON JOUEUR(Ref);"
      "CREATE INDEX qovi_club_ref ON CLUB(Ref);"
      "ANALYZE;"
      "CREATE TABLE qovi_copie (chemin TEXT, mtime_ns INTEGER, taille INTEGER, compteur INTEGER, version "
      "INTEGER);"
      "COMMIT;",
      NOM_PLIE, PRENOM_PLIE, COMMUNE_PLIEE, FIDE_NUMERO);
  executer(db.get(), sql, source);
  // A copy without this row is never taken as current, as a_jour needs it.
  auto st = preparer(db.get(), "INSERT INTO qovi_copie VALUES (?, ?, ?, ?, ?)");
  sqlite3_bind_text(st.get(), 1, origine.chemin.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(st.get(), 2, origine.sig.mtime_ns);
  sqlite3_bind_int64(st.get(), 3, origine.sig.taille);
  sqlite3_bind_int64(st.get(), 4, origine.sig.compteur);
  sqlite3_bind_int(st.get(), 5, VERSION_COPIE);
  if (sqlite3_step(st.get()) != SQLITE_DONE)
    throw std::runtime_error("Base de référence illisible : " + source.string() + " (" +
                             sqlite3_errmsg(db.get()) + ")");
}

void construire(const fs::path& source, const fs::path& copie, const Origine& origine) {
  // Unique per process and thread: the desktop manager and the web companion may both rebuild.
  fs::path temp = copie;
  // The suffix is added to the full copy path, so both names lie in the same folder and the rename
  // replaces the old copy in one step.
  temp += fmt::format(".{}.{}.tmp", ::getpid(), std::hash<std::thread::id>{}(std::this_thread::get_id()));
  std::error_code ec;
  fs::remove(temp, ec);
  try {
    switch (format_fichier(source)) {
      case FormatFichier::Access:
        convertir_access(source, temp);
        break;
      case FormatFichier::Sqlite:
        copier_base(source, temp);
        break;
      case FormatFichier::Inconnu:
        throw std::runtime_error("Ce fichier n'est pas une base de référence : " + source.string());
    }
    preparer_copie(temp, source, origine);
    fs::rename(temp, copie);
  } catch (...) {
    // The error_code overload does not throw, so the exception that stopped the build is the one
    // that reaches the caller.
    fs::remove(temp, ec);
    throw;
  }
}

}  // namespace

std::optional<std::string> chiffres_decimaux(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::string r;
  // The loop has no increment: suivant moves `i` past each character, which may take several
  // bytes.
  for (std::size_t i = 0; i < s.size();) {
    int c = common3::xni::valeur_chiffre(common3::xni::suivant(s, i));
    if (c < 0) return std::nullopt;
    r += static_cast<char>('0' + c);
  }
  return r;
}

std::optional<std::string> numero_fide(std::string_view code) {
  auto n = chiffres_decimaux(sans_espaces(code));
  if (!n) return std::nullopt;
  // "00651234" has its first other digit at index 2 and gives "651234"; "000" has none and gives
  // "0". The text is never empty here, as chiffres_decimaux refuses that.
  auto p = n->find_first_not_of('0');
  return p == std::string::npos ? "0" : n->substr(p);
}

fs::path dossier_copies_ffe() { return common3::dossier_donnees() / "brisquel" / "ffe"; }

fs::path copie_locale(const fs::path& source) {
  // Relative and dotted spellings of one path become the same text and so share a copy. The hash
  // in the name separates files with the same stem in different folders.
  fs::path abs = fs::absolute(source).lexically_normal();
  fs::path dossier = dossier_copies_ffe();
  common3::creer_dossier_prive(dossier);
  fs::path copie =
      dossier / fmt::format("{}-{:016x}.sqlite", abs.stem().string(), std::hash<std::string>{}(abs.string()));
  // Threads of this process check and build one at a time, so a second caller finds the finished
  // copy instead of building it again.
  static std::mutex verrou;
  std::lock_guard garde(verrou);
  // Taken before the copying: if the source changes meanwhile, the copy records the older
  // signature and the next call rebuilds it.
  Origine origine = origine_de(abs);
  if (!a_jour(copie, origine)) construire(abs, copie, origine);
  return copie;
}

Connexion ouvrir_base_locale(const fs::path& source) { return connect_access(copie_locale(source), true); }

}  // namespace qovi::db
