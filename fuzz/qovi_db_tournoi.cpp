// A tournament file from someone else: the demo tournament, copied for each input, with cells of
// JOUEUR and INFO set by the input and its schema changed, opened read-only as the programs open it and
// walked: players and their numbers, rounds and boards, the standings, the TRF export. Opening gives a
// tournament or a message (a runtime or value error); a tournament that opens holds no trigger, view or
// constraint, is whole, lists each JOUEUR row but the bye's once, and walks without any exception: every
// paired game is answered by the opponent's record with the inverse result (or one side has none yet), no
// result stands outside a game or a bye, the TRF written for an outside pairing engine reads back with the
// engine's own reader and gives each player the tab's points, and the standings are computed unless no
// round is complete.
//
// Each edit takes 4 bytes: table, row, column (by name: the loader's own JOUEUR columns, or a variable
// of the blank tournament's INFO), value (one of `CONTENUS`, or a text of a length byte and that many
// bytes), so that "this cell, a small value" is one mutation away. A first byte from 0x80 changes the
// schema: JOUEUR without its key, a row copied, the file put in WAL mode, a trigger, a view or a UNIQUE
// index (`changer_schema`); from 0xC0 the file is cut (the last edit of its phase), from 0xD0 one of its
// pages zeroed, its header kept; from 0xE0 JOUEUR gets a CHECK constraint, or the served tournament is read
// there (a phone's read between two edits of the other program). From 0xF0 the file is served: the edits
// that follow are made by another program after the tournament was opened for writing, as the web
// companion keeps it, and it is then read again and written through, as a phone's request does. That
// reload is refused with a message whenever an opening of the file as it then stands is, or holds to the
// same promises, and its write runs nothing of the file's own: the results stay as they were.
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <variant>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "acceleration/acceleration.h"
#include "classement/classement.h"
#include "errors.h"
#include "commun/exiger.h"
#include "export/editions/rapports.h"
#include "export/trf26.h"
#include "fichier/stockage/schema.h"
#include "fichier/stockage/voisins.h"
#include "fichier/tournoi.h"
#include "reference/referentiel.h"
#include "trf/text/reader.h"

namespace fs = std::filesystem;
using namespace qovi::db;
using fuzz::exiger;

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

// Values that a file of another program or a damaged copy holds, and the loader's limits: the result
// codes, a Ref or a number of rounds, the integer limits.
using Contenu = std::variant<std::monostate, std::int64_t, double, std::string>;
const Contenu CONTENUS[] = {
    std::int64_t{0},
    std::int64_t{1},
    std::int64_t{2},
    std::int64_t{3},
    std::int64_t{4},
    std::int64_t{5},
    std::int64_t{6},
    std::int64_t{7},
    std::int64_t{8},
    std::int64_t{-1},
    std::int64_t{99},
    std::int64_t{std::int64_t{1} << 31},
    std::numeric_limits<std::int64_t>::min(),
    std::numeric_limits<std::int64_t>::max(),
    std::string(),
    std::string("x"),
    std::monostate{},
    7.5,
    std::string("7"),
    std::string(" 3 "),
};
constexpr std::size_t NB_CONTENUS = std::size(CONTENUS);

std::vector<std::string> colonnes_joueur() {
  std::vector<std::string> r;
  for (const auto& c : table_joueur().colonnes) r.push_back(c.nom);
  return r;
}

std::vector<std::string> variables_info() {
  std::vector<std::string> r;
  for (const auto& [variable, valeur] : info_vierge()) r.push_back(variable);
  return r;
}

void lier(sqlite3_stmt* s, int i, const Contenu& v) {
  if (const auto* n = std::get_if<std::int64_t>(&v))
    sqlite3_bind_int64(s, i, *n);
  else if (const auto* x = std::get_if<double>(&v))
    sqlite3_bind_double(s, i, *x);
  else if (const auto* t = std::get_if<std::string>(&v))
    sqlite3_bind_text(s, i, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
  else
    sqlite3_bind_null(s, i);
}

// What another program may add to the schema: triggers (that would run on our writes) and a view.
const char* const OBJETS[] = {
    "CREATE TRIGGER fz_efface AFTER UPDATE ON JOUEUR BEGIN UPDATE JOUEUR SET Rd01Res = 0; END",
    "CREATE TRIGGER fz_ajout BEFORE INSERT ON JOUEUR BEGIN SELECT 1; END",
    "CREATE TRIGGER fz_info AFTER UPDATE ON INFO BEGIN DELETE FROM INFO WHERE 0; END",
    "CREATE VIEW fz_vue AS SELECT * FROM JOUEUR",
    "CREATE UNIQUE INDEX fz_unique ON JOUEUR(Pointe)",
};

void executer(const Base& base, const std::string& sql) {
  sqlite3_exec(base.db, sql.c_str(), nullptr, nullptr, nullptr);  // refused: the file stays as it was
}

// JOUEUR rebuilt from its own definition with a CHECK constraint that its rows pass.
void ajouter_check(const Base& base) {
  const auto sql = base.textes("SELECT sql FROM sqlite_master WHERE name = 'JOUEUR'");
  if (sql.empty() || sql[0].rfind(')') == std::string::npos) return;
  std::string definition = sql[0];
  definition.insert(definition.rfind(')'), ", CHECK (Ref IS NOT -7)");
  definition.replace(0, definition.find('('), "CREATE TABLE fz_c ");
  executer(base, "BEGIN; " + definition +
                     "; INSERT INTO fz_c SELECT * FROM JOUEUR; DROP TABLE JOUEUR; "
                     "ALTER TABLE fz_c RENAME TO JOUEUR; COMMIT");
  executer(base, "ROLLBACK");
}

// A change of the schema: JOUEUR rebuilt without its key (as a copy made by another program), a row
// copied (two rows with one Ref, once the key is gone), WAL mode (another program's commits then leave the
// file itself as it was), a trigger, a view or an index.
void changer_schema(const Base& base, std::uint8_t sorte, std::uint8_t ligne, std::uint8_t objet) {
  switch (sorte % 5) {
    case 0:
      executer(base,
               "BEGIN; CREATE TABLE fz_j AS SELECT * FROM JOUEUR; DROP TABLE JOUEUR; "
               "ALTER TABLE fz_j RENAME TO JOUEUR; COMMIT");
      executer(base, "ROLLBACK");  // what a refused step left open
      return;
    case 1: {
      const auto lignes = base.textes("SELECT rowid FROM JOUEUR ORDER BY rowid");
      if (!lignes.empty())
        executer(base,
                 "INSERT INTO JOUEUR SELECT * FROM JOUEUR WHERE rowid = " + lignes[ligne % lignes.size()]);
      return;
    }
    case 2:
      executer(base, "PRAGMA journal_mode=WAL");
      return;
    default:
      executer(base, OBJETS[objet % std::size(OBJETS)]);
  }
}

enum class Suite { continuer, coupe, servi, lu };

// A page of the file overwritten with zeros by another program (a disk or a copy gone wrong), the header
// page kept.
void zeroer_page(const fs::path& chemin, std::uint8_t quelle) {
  std::error_code ec;
  const std::uintmax_t taille = fs::file_size(chemin, ec);
  const Base base(chemin);
  const auto page = base.textes("PRAGMA page_size");
  const std::uintmax_t octets = page.empty() ? 0 : std::stoull(page[0]);
  if (ec || octets == 0 || taille < 2 * octets) return;
  const std::uintmax_t n = 1 + quelle % (taille / octets - 1);
  std::FILE* f = std::fopen(chemin.c_str(), "r+b");
  if (!f) return;
  const std::string zeros(octets, '\0');
  if (std::fseek(f, static_cast<long>(n * octets), SEEK_SET) == 0)
    std::fwrite(zeros.data(), 1, zeros.size(), f);
  std::fclose(f);
  // Done later than the read before it, as another program's write is: the file's time has the clock's coarse
  // step, and a write in the same few milliseconds as a read leaves the file's signature as it was.
  fs::last_write_time(chemin, fs::last_write_time(chemin, ec) + std::chrono::seconds(1), ec);
}

// One cell set to the value that follows: a player's column by name, or an INFO variable's value; a first
// byte from 0x80 changes the schema instead, cuts the file or marks it served.
Suite modifier(const Base& base, Lecture& l, const fs::path& chemin) {
  static const auto colonnes = colonnes_joueur();
  static const auto variables = variables_info();
  const std::uint8_t sorte = l.octet();
  const bool info = sorte % 2;
  const std::uint8_t ligne = l.octet(), colonne = l.octet(), choix = l.octet();
  if (sorte >= 0xF0) return Suite::servi;
  if (sorte >= 0xE8) return Suite::lu;
  if (sorte >= 0xE0) {
    ajouter_check(base);
    return Suite::continuer;
  }
  if (sorte >= 0xD0) {
    zeroer_page(chemin, ligne);
    return Suite::continuer;
  }
  if (sorte >= 0xC0) {
    // A copy or a disk cut short, from one byte to the whole file.
    std::error_code ec;
    const std::uintmax_t taille = fs::file_size(chemin, ec);
    const std::uintmax_t coupe = (std::uintmax_t{ligne} << 8 | choix) + 1;
    if (ec || taille == 0) return Suite::continuer;
    fs::resize_file(chemin, coupe < taille ? taille - coupe : 0, ec);
    if (ec) return Suite::continuer;
    // In WAL mode the log may hold the pages cut, which its checkpoint writes back: the opening then judges
    // a whole file.
    const std::uintmax_t journal = fs::file_size(chemin.string() + "-wal", ec);
    return !ec && journal > 0 ? Suite::continuer : Suite::coupe;
  }
  if (sorte >= 0x80) {
    changer_schema(base, sorte, ligne, colonne);
    return Suite::continuer;
  }
  const Contenu v = choix % (NB_CONTENUS + 1) < NB_CONTENUS ? CONTENUS[choix % (NB_CONTENUS + 1)]
                                                            : Contenu{l.octets(l.octet())};
  std::string sql = "UPDATE INFO SET [Value] = ?1 WHERE Variable = ?2";
  std::string cle = variables[colonne % variables.size()];
  if (!info) {
    const auto lignes = base.textes("SELECT rowid FROM JOUEUR ORDER BY rowid");
    if (lignes.empty()) return Suite::continuer;
    sql = "UPDATE JOUEUR SET [" + colonnes[colonne % colonnes.size()] + "] = ?1 WHERE rowid = ?2";
    cle = lignes[ligne % lignes.size()];
  }
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(base.db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) std::abort();
  lier(s, 1, v);
  sqlite3_bind_text(s, 2, cle.data(), static_cast<int>(cle.size()), SQLITE_TRANSIENT);
  sqlite3_step(s);  // a constraint may refuse the value: the file stays as it was
  sqlite3_finalize(s);
  return Suite::continuer;
}

// Each paired game as the opponent's record tells it: the same round, each other, the inverse result.
void parties_symetriques(const Tournoi& t) {
  for (const Joueur* j : t.liste_joueurs())
    for (int r = 1; r <= t.nbr_rondes(); ++r) {
      const Partie& p = j->parties[static_cast<std::size_t>(r)];
      if (!p.appariee || *p.adv == EXEMPT_REF) continue;
      const Joueur* adv = t.joueur(*p.adv);
      exiger(adv && adv != j && p.res >= 0 && p.res < static_cast<int>(RES_INVERSE.size()));
      const Partie& q = adv->parties[static_cast<std::size_t>(r)];
      // One side without a result is a result write cut short, which the loader takes.
      exiger(q.appariee && q.adv == j->ref &&
             (p.res == 0 || q.res == 0 || q.res == RES_INVERSE[static_cast<std::size_t>(p.res)]));
    }
}

// The file an outside engine is given to pair the next round, in the bytes it reads: the engine
// pairs on the points it reads there, which must be those the tab shows.
void trf_appariement(const Tournoi& t) {
  const int ronde = t.derniere_ronde_complete() + 1;
  if (ronde > t.nbr_rondes() || t.etat_ronde(ronde) != "Vide") return;
  OptionsTrf26 options;
  options.a_apparier = ronde;
  options.acceleration = acceleration::points_fictifs(t, ronde);
  const std::string texte = latin1(texte_trf26(t, options));
  matchloom::trf::Document doc;
  try {
    doc = matchloom::trf::ReadString(texte);
  } catch (const matchloom::Error&) {
    std::abort();
  }
  std::map<std::int64_t, double> points;
  for (const auto& l : doc.Players) points[l.StartNumber] = l.Points;
  for (const auto& [ref, numero] : t.tpn()) {
    const Joueur* j = t.joueur(ref);
    if (!j || !points.count(numero)) continue;
    // An absent player's line counts the points of his absence in the round to pair.
    const bool absent = j->parties[static_cast<std::size_t>(ronde)].cl == "F";
    exiger(points.at(numero) == j->points(absent ? ronde : ronde - 1));
  }
}

// What the file holds, read without the loader: no trigger, view or constraint survives an opening (our
// schema's key aside), and every JOUEUR row but the bye's is one listed player, each Ref once.
void fichier_lu_entier(const Tournoi& t, const fs::path& chemin) {
  const Base base(chemin);
  exiger(base.textes("SELECT name FROM sqlite_master WHERE type IN ('trigger', 'view')").empty());
  exiger(base.textes("SELECT i.name FROM sqlite_master m, pragma_index_list(m.name) i WHERE m.type = 'table' "
                     "AND i.\"unique\" AND i.origin <> 'pk'")
             .empty());
  exiger(base.textes("SELECT name FROM sqlite_master WHERE type = 'table' AND sql LIKE '%CHECK (%'").empty());
  std::vector<std::string> lignes = base.textes(
      "SELECT CASE WHEN typeof(Ref) = 'integer' THEN Ref ELSE 'x' END FROM JOUEUR WHERE Ref IS NOT 1");
  std::vector<std::string> listes;
  for (const Joueur* j : t.liste_joueurs()) listes.push_back(std::to_string(j->ref));
  std::sort(lignes.begin(), lignes.end());
  std::sort(listes.begin(), listes.end());
  exiger(lignes == listes);
  exiger(std::adjacent_find(listes.begin(), listes.end()) == listes.end());
}

// A result stands on a game, the pairing bye or a chosen bye ("F" with ½ or 1): never on a colour
// without its opponent.
void resultats_sur_des_parties(const Tournoi& t) {
  for (const Joueur* j : t.liste_joueurs())
    for (int r = 1; r <= t.nbr_rondes(); ++r) {
      const Partie& p = j->parties[static_cast<std::size_t>(r)];
      exiger(p.appariee || p.res == 0 || (p.cl == "F" && (p.res == 2 || p.res == 6)));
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
  parties_symetriques(t);
  resultats_sur_des_parties(t);
  texte_trf26(t);
  trf_appariement(t);
  try {
    calcul_classement(t);
  } catch (const RienAEditer&) {  // no round complete
  }
}

// Every round's results, read from the file without the loader.
std::vector<std::string> resultats(const fs::path& chemin) {
  std::string colonnes = "Ref";
  for (int r = 1; r <= NB_RONDES_MAX; ++r) colonnes += fmt::format(" || ',' || IFNULL(Rd{:02}Res, '')", r);
  return Base(chemin).textes("SELECT " + colonnes + " FROM JOUEUR ORDER BY rowid");
}

// Opened (for writing in `t` when served), or refused with a message: false.
bool ouvert(std::optional<Tournoi>& t, const fs::path& chemin, bool ecriture) {
  try {
    t.emplace(chemin, !ecriture);
    return true;
  } catch (const std::invalid_argument& e) {
    exiger(*e.what());
  } catch (const std::runtime_error& e) {
    exiger(*e.what());
  }
  return false;
}

// Whether an opening takes the file as it stands now, where it stands, beside the served model: a log that
// model's connection keeps is the file's there, and would not be beside a copy. A side file the opening sets
// aside is gone for the served model too: tried again, as the programs do.
bool ouverture_l_accepte(const fs::path& chemin) {
  for (int essai = 0; essai < 3; ++essai) {
    try {
      Tournoi t(chemin);
      return true;
    } catch (const FichierVoisinEcarte& e) {
      exiger(*e.what());
    } catch (const std::invalid_argument& e) {
      exiger(*e.what());
      return false;
    } catch (const std::runtime_error& e) {
      exiger(*e.what());
      return false;
    }
  }
  return false;
}

// What a phone's request does on a served tournament: a read, then a check-in written under the lock,
// the model read again there. Refused with a message, or done: false when refused.
bool relu_et_ecrit(Tournoi& t, const fs::path& chemin) {
  try {
    t.load_info();
    t.load_joueurs();
    const auto avant = resultats(chemin);
    EcritureTournoi tx(t, EcritureTournoi::SiModifie::recharger);
    if (const auto joueurs = t.liste_joueurs(); !joueurs.empty())
      t.modifier_joueur(joueurs.front()->ref, {{"Pointe", true}});
    tx.valider();
    exiger(resultats(chemin) == avant);
    return true;
  } catch (const std::invalid_argument& e) {
    exiger(*e.what());
  } catch (const std::runtime_error& e) {
    exiger(*e.what());
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path dossier = fs::temp_directory_path() / ("fuzz_tournoi_" + std::to_string(::getpid()));
  fs::create_directories(dossier);
  const fs::path copie = dossier / "essai.dade";
  // A log an earlier input left beside would be read with the new copy.
  std::error_code ec;
  for (const char* cote : {"-wal", "-shm", "-journal"}) fs::remove(copie.string() + cote, ec);
  fs::copy_file(FUZZ_TOURNOI_DEMO, copie, fs::copy_options::overwrite_existing);
  Lecture l(data, size);
  // The edits of one phase, up to a cut (the file is then left as it is) or, before the opening, the mark
  // of a served file.
  std::optional<Tournoi> t;
  // A phone's read between two edits: refused with a message, or the tournament as read.
  const auto lire = [&t] {
    try {
      t->relire();
      return true;
    } catch (const std::runtime_error& e) {
      exiger(*e.what());
    }
    return false;
  };
  const auto phase = [&](bool ouverture) {
    const Base base(copie);
    for (int n = 0; n < 16 && !l.vide(); ++n) {
      const Suite s = modifier(base, l, copie);
      if (s == Suite::coupe) return s;
      if (s == Suite::servi && ouverture) return s;
      if (s == Suite::lu && !ouverture && !lire()) return s;
    }
    return Suite::continuer;
  };
  Suite s = phase(true);
  const bool servi = s == Suite::servi;
  if (!ouvert(t, copie, servi)) return 0;
  exiger(s != Suite::coupe);
  if (servi) {
    s = phase(false);
    if (s == Suite::lu) return 0;
    // Judged as an opening judges the file as it stands: refused by one, refused by the other.
    const bool acceptee = s != Suite::coupe && ouverture_l_accepte(copie);
    if (!relu_et_ecrit(*t, copie)) return 0;
    exiger(acceptee);
  }
  fichier_lu_entier(*t, copie);
  parcourir(*t);
  return 0;
}
