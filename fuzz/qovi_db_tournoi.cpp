// A tournament file from someone else: the demo tournament, copied for each input, with cells of
// JOUEUR and INFO set by the input (NULL, an integer, a real, a text or a blob), opened read-only as
// the programs open it and walked: players and their numbers, rounds and boards, the standings,
// the TRF export. It opens or is refused with a message (a runtime or value error), never anything
// else; the TRF written for an outside pairing engine reads back with the engine's own reader.
//
// Each edit takes 4 bytes (table, row, column, kind) and then its value: 8 bytes for a number, a
// length byte and that many bytes for a text or a blob.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "acceleration/acceleration.h"
#include "classement/classement.h"
#include "errors.h"
#include "export/trf26.h"
#include "fichier/tournoi.h"
#include "trf/text/reader.h"

namespace fs = std::filesystem;
using namespace qovi::db;

namespace {

struct Base {
  sqlite3* db = nullptr;
  explicit Base(const fs::path& chemin) {
    if (sqlite3_open(chemin.c_str(), &db) != SQLITE_OK) std::abort();
  }
  ~Base() { sqlite3_close(db); }
  std::vector<std::string> textes(const std::string& sql) const {
    sqlite3_stmt* s = nullptr;
    std::vector<std::string> r;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) std::abort();
    while (sqlite3_step(s) == SQLITE_ROW) {
      const auto* t = sqlite3_column_text(s, 0);
      r.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    sqlite3_finalize(s);
    return r;
  }
};

class Lecture {
 public:
  Lecture(const std::uint8_t* data, std::size_t size) : reste_(data), fin_(data + size) {}
  bool vide() const { return fin_ - reste_ < 4; }
  std::uint8_t octet() { return reste_ < fin_ ? *reste_++ : 0; }
  std::string octets(std::size_t n) {
    n = std::min(n, static_cast<std::size_t>(fin_ - reste_));
    std::string r(reinterpret_cast<const char*>(reste_), n);
    reste_ += n;
    return r;
  }

 private:
  const std::uint8_t* reste_;
  const std::uint8_t* fin_;
};

// One cell of a row of the table, by position, set to the value that follows.
void modifier(const Base& base, Lecture& l) {
  const char* table = l.octet() % 2 ? "INFO" : "JOUEUR";
  const auto lignes = base.textes(std::string("SELECT rowid FROM ") + table + " ORDER BY rowid");
  const auto colonnes = base.textes(std::string("SELECT name FROM pragma_table_info('") + table + "')");
  const std::uint8_t ligne = l.octet(), colonne = l.octet(), genre = l.octet();
  if (lignes.empty() || colonnes.empty()) return;
  const std::string sql = std::string("UPDATE ") + table + " SET [" + colonnes[colonne % colonnes.size()] +
                          "] = ? WHERE rowid = " + lignes[ligne % lignes.size()];
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(base.db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) std::abort();
  switch (genre % 5) {
    case 0:
      sqlite3_bind_null(s, 1);
      break;
    case 1:
    case 2: {
      const std::string v = l.octets(8) + std::string(8, '\0');
      std::int64_t entier = 0;
      double reel = 0;
      std::memcpy(&entier, v.data(), 8);
      std::memcpy(&reel, v.data(), 8);
      if (genre % 5 == 1)
        sqlite3_bind_int64(s, 1, entier);
      else
        sqlite3_bind_double(s, 1, reel);
      break;
    }
    default: {
      const std::string v = l.octets(l.octet());
      if (genre % 5 == 3)
        sqlite3_bind_text(s, 1, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
      else
        sqlite3_bind_blob(s, 1, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
  }
  sqlite3_step(s);  // a constraint may refuse the value: the file stays as it was
  sqlite3_finalize(s);
}

// The file an outside engine is given to pair the next round, in the bytes it reads.
void trf_appariement(const Tournoi& t) {
  const int ronde = t.derniere_ronde_complete() + 1;
  if (ronde > t.nbr_rondes() || t.etat_ronde(ronde) != "Vide") return;
  OptionsTrf26 options;
  options.a_apparier = ronde;
  options.acceleration = acceleration::points_fictifs(t, ronde);
  const std::string texte = latin1(texte_trf26(t, options));
  try {
    matchloom::trf::ReadString(texte);
  } catch (const matchloom::Error&) {
    std::abort();
  }
}

void parcourir(const Tournoi& t) {
  for (const Joueur* j : t.liste_joueurs()) {
    j->nom_complet();
    j->points(t.nbr_rondes());
  }
  t.tpn();
  for (int r = 1; r <= t.nbr_rondes(); ++r) {
    t.etat_ronde(r);
    t.appariements(r);
  }
  texte_trf26(t);
  trf_appariement(t);
  try {
    calcul_classement(t);
  } catch (const std::invalid_argument&) {  // no round complete, or a value the standings refuse
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path dossier = fs::temp_directory_path() / ("fuzz_tournoi_" + std::to_string(::getpid()));
  fs::create_directories(dossier);
  const fs::path copie = dossier / "essai.dade";
  fs::copy_file(FUZZ_TOURNOI_DEMO, copie, fs::copy_options::overwrite_existing);
  {
    const Base base(copie);
    Lecture l(data, size);
    for (int n = 0; n < 16 && !l.vide(); ++n) modifier(base, l);
  }
  try {
    const Tournoi t(copie, true);
    parcourir(t);
  } catch (const std::invalid_argument& e) {
    if (!*e.what()) std::abort();
  } catch (const std::runtime_error& e) {
    if (!*e.what()) std::abort();
  }
  return 0;
}
