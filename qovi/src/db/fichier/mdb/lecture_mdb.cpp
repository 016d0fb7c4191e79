// libmdb on a file from outside: only ever run in the process of the converter program, which a damaged file
// may make loop or grow without bound.
#include "fichier/mdb/lecture_mdb.h"

#include <mdbtools.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fichier/odbc/valeur.h"

namespace qovi::db {

namespace fs = std::filesystem;

namespace {

// Deleters for unique_ptr, so that the handle and the table definitions are released when an
// exception leaves the copy midway.
struct FermerMdb {
  void operator()(MdbHandle* h) const { mdb_close(h); }
};
struct FermerTable {
  void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};

// Quotes an SQL identifier, doubling inner quotes: a"b becomes "a""b". Table and column names come
// from the file and may hold spaces, quotes or reserved words.
std::string guillemets(const std::string& nom) {
  std::string s = "\"";
  for (char c : nom) {
    if (c == '"') s += '"';
    s += c;
  }
  return s + "\"";
}

// How lier binds a value, as opposed to type_sql, the type declared in the new table. DATETIME
// columns stay Texte, since their values are written as ISO text.
enum class Genre { Entier, Reel, Texte, Binaire };

struct ColonneAccess {
  std::string nom;
  std::string type_sql;
  Genre genre;
};

ColonneAccess decrire(const MdbHandle* mdb, const MdbColumn* c) {
  ColonneAccess col{c->name, "TEXT", Genre::Texte};
  switch (c->col_type) {
    case MDB_BOOL:
      col.type_sql = "BIT";
      col.genre = Genre::Entier;
      break;
    case MDB_BYTE:
      col.type_sql = "TINYINT";
      col.genre = Genre::Entier;
      break;
    case MDB_INT:
      col.type_sql = "SMALLINT";
      col.genre = Genre::Entier;
      break;
    case MDB_LONGINT:
      col.type_sql = "INTEGER";
      col.genre = Genre::Entier;
      break;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
      col.type_sql = "DOUBLE";
      col.genre = Genre::Reel;
      break;
    case MDB_FLOAT:
      col.type_sql = "REAL";
      col.genre = Genre::Reel;
      break;
    case MDB_DATETIME:
      col.type_sql = "DATETIME";
      break;
    case MDB_TEXT: {
      // Jet 3 stores one byte per character and later formats two, so a size of 510 gives
      // TEXT(255) there. A size of zero falls back to 255.
      int n = IS_JET3(mdb) ? c->col_size : c->col_size / 2;
      col.type_sql = "TEXT(" + std::to_string(n > 0 ? n : 255) + ")";
      break;
    }
    case MDB_BINARY:
    case MDB_OLE:
      col.type_sql = "BLOB";
      col.genre = Genre::Binaire;
      break;
    default:
      break;  // memo, replication id: text
  }
  return col;
}

void executer(sqlite3* db, const std::string& sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    // The message belongs to SQLite: it is copied before being freed, and freed before the throw.
    std::string m = err ? err : "erreur SQLite";
    sqlite3_free(err);
    throw std::runtime_error("Conversion impossible : " + m);
  }
}

void lier(sqlite3_stmt* st, int i, const ColonneAccess& col, const char* val, int lg) {
  // Outside BIT columns, length 0 becomes NULL, so an empty text and a null are stored alike.
  if (lg <= 0 && col.type_sql != "BIT") {
    sqlite3_bind_null(st, i);
    return;
  }
  std::string_view v(val, static_cast<std::size_t>(lg > 0 ? lg : 0));
  switch (col.genre) {
    case Genre::Entier: {
      std::int64_t n = 0;
      if (v == "TRUE" || v == "True")
        n = 1;
      else if (v == "FALSE" || v == "False")
        n = 0;
      else if (std::from_chars(v.data(), v.data() + v.size(), n).ec != std::errc()) {
        // Text that does not start as a number is kept as it is: SQLite accepts it in an integer
        // column and the value is not lost.
        sqlite3_bind_text(st, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return;
      }
      sqlite3_bind_int64(st, i, n);
      return;
    }
    case Genre::Reel: {
      std::string t(v);
      char* fin = nullptr;
      double x = std::strtod(t.c_str(), &fin);
      // The whole text must have been read as a number, otherwise it is stored as text. The
      // std::string copy gives strtod the terminating zero it needs.
      if (fin && *fin == '\0')
        sqlite3_bind_double(st, i, x);
      else
        sqlite3_bind_text(st, i, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
      return;
    }
    case Genre::Binaire:
      sqlite3_bind_blob(st, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
      return;
    case Genre::Texte:
      // SQLITE_TRANSIENT makes SQLite take its own copy, needed because the next row overwrites
      // the column buffers.
      sqlite3_bind_text(st, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
      return;
  }
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
Date date_civile(std::int64_t jours) {
  // Moves day zero to 0000-03-01. Years then start in March and the leap day comes last, which
  // keeps the month formula regular. For 2021-12-02, day 18963 becomes 738431: era 5, day 7946 of
  // the era, year 21 of the era, day 276 of that year, month index 9, hence 2 December 2021.
  jours += 719468;
  // Division rounds toward zero, so negative days are shifted first to land in the era below.
  std::int64_t ere = (jours >= 0 ? jours : jours - 146096) / 146097;
  std::int64_t doe = jours - ere * 146097;
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  int jour = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  int mois = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March-based year before, hence the added 1.
  int annee = static_cast<int>(yoe + ere * 400 + (mois <= 2 ? 1 : 0));
  return {annee, mois, jour};
}

// An Access date: days since 1899-12-30, the time of day in the fraction, which stays positive
// for dates before 1899-12-30 (-1.25 is 1899-12-29 06:00). Nothing when the value is not a date of
// years 1-9999, the years a tournament file holds: never another date made up from it.
std::optional<std::string> texte_date_access(double valeur) {
  // Days of years 1 to 9999 from 1899-12-30, with a margin: bounds the casts below.
  constexpr double JOURS_MAX = 4'000'000;
  // Casting NaN, an infinity or a huge double to an integer is undefined, so they are refused
  // before the casts.
  if (!std::isfinite(valeur) || std::fabs(valeur) > JOURS_MAX) return std::nullopt;
  // Truncation, not floor: -1.25 must split into day -1 and a quarter of a day, where floor would
  // give day -2 and three quarters.
  double jours = std::trunc(valeur);
  auto secondes = static_cast<std::int64_t>(std::llround(std::fabs(valeur - jours) * 86400.0));
  auto j = static_cast<std::int64_t>(jours) - 25569;  // 1899-12-30 -> 1970-01-01
  // Rounding can reach a full day: 44532.999999 gives 86400 s, which becomes 00:00:00 on the next
  // day.
  if (secondes >= 86400) {
    secondes -= 86400;
    ++j;
  }
  DateHeure d{date_civile(j), static_cast<int>(secondes / 3600), static_cast<int>(secondes / 60 % 60),
              static_cast<int>(secondes % 60)};
  // Checked after the carry, so 2958465.999999, rounded up to 10000-01-01, is refused too.
  if (d.date.annee < 1 || d.date.annee > 9999) return std::nullopt;
  return texte_iso(d);
}

// libmdb's own date text loses dates outside its range: dates are read from the row itself.
void lier_dates(MdbTableDef* table, const std::vector<ColonneAccess>& cols, std::vector<MdbField>& champs,
                sqlite3_stmt* st) {
  MdbHandle* mdb = table->entry->mdb;
  int debut = 0;
  size_t taille = 0;
  // The fetch has already moved cur_row past the row it returned, hence the minus one.
  if (table->cur_row == 0 || mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &debut, &taille) != 0)
    return;
  int n = mdb_crack_row(table, debut, taille, champs.data());
  for (int i = 0; i < n && i < static_cast<int>(champs.size()); ++i) {
    const MdbField& f = champs[static_cast<std::size_t>(i)];
    // Fields are matched to columns by their colnum, not by their place in champs.
    auto col = static_cast<std::size_t>(f.colnum);
    if (col >= cols.size() || cols[col].type_sql != "DATETIME") continue;
    if (f.is_null || f.siz != 8) {
      sqlite3_bind_null(st, static_cast<int>(col + 1));
      continue;
    }
    // The field's start is an offset in the page buffer, so this must run before the next fetch
    // can load another page.
    double valeur = mdb_get_double(mdb->pg_buf, f.start);
    std::optional<std::string> date = texte_date_access(valeur);
    if (!date) {
      std::ostringstream lu;
      lu << valeur;
      throw std::runtime_error(std::string("Date impossible dans la table ") + table->name + ", colonne " +
                               cols[col].nom + ", ligne " + std::to_string(table->cur_row) + " : " +
                               lu.str());
    }
    const std::string& t = *date;
    sqlite3_bind_text(st, static_cast<int>(col + 1), t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
  }
}

void copier_table(MdbHandle* mdb, MdbCatalogEntry* entree, sqlite3* db) {
  std::unique_ptr<MdbTableDef, FermerTable> table(mdb_read_table(entree));
  if (!table) throw std::runtime_error(std::string("Table Access illisible : ") + entree->object_name);
  mdb_read_columns(table.get());
  mdb_rewind_table(table.get());

  std::vector<ColonneAccess> cols;
  for (unsigned i = 0; i < table->num_cols; ++i)
    cols.push_back(decrire(mdb, static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i))));

  std::string creer = "CREATE TABLE " + guillemets(table->name) + " (";
  std::string inserer = "INSERT INTO " + guillemets(table->name) + " VALUES (";
  for (std::size_t i = 0; i < cols.size(); ++i) {
    creer += (i ? ", " : "") + guillemets(cols[i].nom) + " " + cols[i].type_sql;
    inserer += i ? ", ?" : "?";
  }
  executer(db, creer + ")");
  if (cols.empty()) return;

  // libmdb writes each value through the pointers bound below, so neither vector may be resized
  // while rows are being fetched.
  std::vector<std::vector<char>> tampons(cols.size(), std::vector<char>(mdb->bind_size + 1));
  std::vector<int> longueurs(cols.size());
  for (std::size_t i = 0; i < cols.size(); ++i)
    mdb_bind_column(table.get(), static_cast<int>(i + 1), tampons[i].data(), &longueurs[i]);

  sqlite3_stmt* brut = nullptr;
  if (sqlite3_prepare_v2(db, (inserer + ")").c_str(), -1, &brut, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string("Conversion impossible : ") + sqlite3_errmsg(db));
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> st(brut, sqlite3_finalize);
  bool dates =
      std::any_of(cols.begin(), cols.end(), [](const ColonneAccess& c) { return c.type_sql == "DATETIME"; });
  std::vector<MdbField> champs(cols.size());
  while (mdb_fetch_row(table.get())) {
    // SQLite refuses new bindings on a statement that has been stepped until it is reset. Old
    // bindings survive a reset, but lier binds each column again.
    sqlite3_reset(st.get());
    for (std::size_t i = 0; i < cols.size(); ++i)
      lier(st.get(), static_cast<int>(i + 1), cols[i], tampons[i].data(), longueurs[i]);
    // After lier, because it replaces the text bound there for the date columns.
    if (dates) lier_dates(table.get(), cols, champs, st.get());
    if (sqlite3_step(st.get()) != SQLITE_DONE)
      throw std::runtime_error(std::string("Conversion impossible : ") + sqlite3_errmsg(db));
  }
}

void convertir_vers(const fs::path& source, sqlite3* db) {
  std::unique_ptr<MdbHandle, FermerMdb> mdb(mdb_open(source.c_str(), MDB_NOFLAGS));
  if (!mdb) throw std::runtime_error("Fichier Access illisible : " + source.string());
  mdb_set_date_fmt(mdb.get(), "%Y-%m-%d %H:%M:%S");
  mdb_set_shortdate_fmt(mdb.get(), "%Y-%m-%d %H:%M:%S");
  mdb_set_boolean_fmt_numbers(mdb.get());
  // Sets the size of the buffers in copier_table: 1 MiB per column, so a table of 200 columns
  // takes about 200 MiB of the child's memory limit.
  mdb_set_bind_size(mdb.get(), 1 << 20);
  if (!mdb_read_catalog(mdb.get(), MDB_TABLE))
    throw std::runtime_error("Catalogue Access illisible : " + source.string());
  // One transaction for the whole file spares a disk commit per row.
  executer(db, "BEGIN");
  for (unsigned i = 0; i < mdb->num_catalog; ++i) {
    auto* entree = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
    if (entree->object_type != MDB_TABLE || mdb_is_system_table(entree)) continue;
    copier_table(mdb.get(), entree, db);
  }
  executer(db, "COMMIT");
}

}  // namespace

void convertir_mdb(const fs::path& source, const fs::path& dest) {
  sqlite3* brut = nullptr;
  int rc = sqlite3_open_v2(dest.c_str(), &brut, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Owned before rc is checked, because SQLite can return a handle even when opening fails, and it
  // must be closed.
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(brut, sqlite3_close);
  try {
    if (rc != SQLITE_OK) throw std::runtime_error("Création impossible : " + dest.string());
    executer(db.get(), "PRAGMA journal_mode=DELETE");
    convertir_vers(source, db.get());
  } catch (...) {
    // Closed first, so that SQLite ends the open transaction and lets go of the file before it is
    // deleted.
    db.reset();
    std::error_code ec;
    fs::remove(dest, ec);
    throw;
  }
}

}  // namespace qovi::db
