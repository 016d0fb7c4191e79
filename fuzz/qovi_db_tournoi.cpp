// A tournament file from someone else: the demo tournament, copied for each input, with cells of
// JOUEUR and INFO set by the input, opened read-only as the programs open it and walked: players and
// their numbers, rounds and boards, the standings, the TRF export. Opening may refuse the file with a
// message (a runtime or value error); once open, nothing may fail: every paired game is noted on both
// sides (opposite results once both are entered), the TRF written for an outside pairing engine reads back
// with the engine's own reader and gives each player the tab's points, and the standings are computed.
//
// Each edit takes 4 bytes: table (JOUEUR or INFO), row (a player, or an INFO variable of the blank
// tournament, by name), column (a JOUEUR column by name, from the loader's own list), value. The
// value is one of a short table of those that break readers (small codes, the limits of 32 and 64
// bits, empty and odd texts, NULL) or another player's Ref; past the table, a length byte and that
// many bytes of text.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "acceleration/acceleration.h"
#include "classement/classement.h"
#include "errors.h"
#include "export/trf26.h"
#include "fichier/stockage/schema.h"
#include "fichier/tournoi.h"
#include "reference/referentiel.h"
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

struct Donnee {
  enum Genre { nul, entier, texte } genre;
  std::int64_t n = 0;
  std::string t;
};

const std::vector<Donnee>& valeurs() {
  static const std::vector<Donnee> v = [] {
    std::vector<Donnee> r{{Donnee::nul, 0, {}}};
    for (const std::int64_t n : std::initializer_list<std::int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, -1, 99,
                                                                    1LL << 31, -(1LL << 31), (1LL << 32) + 3})
      r.push_back({Donnee::entier, n, {}});
    r.push_back({Donnee::entier, std::numeric_limits<std::int64_t>::max(), {}});
    r.push_back({Donnee::entier, std::numeric_limits<std::int64_t>::min(), {}});
    for (const char* t : {"", "x", "7", " 2 ", "B", "N", "F", "R", "7.5", "-3", "1e3"})
      r.push_back({Donnee::texte, 0, t});
    return r;
  }();
  return v;
}

void lier(sqlite3_stmt* s, int i, const Donnee& v) {
  switch (v.genre) {
    case Donnee::nul:
      sqlite3_bind_null(s, i);
      break;
    case Donnee::entier:
      sqlite3_bind_int64(s, i, v.n);
      break;
    case Donnee::texte:
      sqlite3_bind_text(s, i, v.t.data(), static_cast<int>(v.t.size()), SQLITE_TRANSIENT);
  }
}

void executer(const Base& base, const std::string& sql, const Donnee& v, const std::string& cle) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(base.db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) std::abort();
  lier(s, 1, v);
  sqlite3_bind_text(s, 2, cle.data(), static_cast<int>(cle.size()), SQLITE_TRANSIENT);
  sqlite3_step(s);  // a constraint may refuse the value: the file stays as it was
  sqlite3_finalize(s);
}

void modifier(const Base& base, Lecture& l) {
  const bool info = l.octet() % 2;
  const std::uint8_t ligne = l.octet(), colonne = l.octet(), choix = l.octet();
  const auto refs = base.textes("SELECT Ref FROM JOUEUR ORDER BY rowid");
  if (refs.empty()) return;
  const auto& table = valeurs();
  Donnee v;
  if (choix < table.size())
    v = table[choix];
  else if (choix < table.size() + 16)
    v = {Donnee::entier, std::atoll(refs[(choix - table.size()) % refs.size()].c_str()), {}};
  else
    v = {Donnee::texte, 0, l.octets(l.octet())};
  if (info) {
    const auto& variables = info_vierge();
    executer(base, "UPDATE INFO SET [Value] = ? WHERE Variable = ?", v,
             variables[ligne % variables.size()].first);
    return;
  }
  const auto& colonnes = table_joueur().colonnes;
  executer(base, "UPDATE JOUEUR SET [" + colonnes[colonne % colonnes.size()].nom + "] = ? WHERE Ref = ?", v,
           refs[ligne % refs.size()]);
}

// A game noted on one side only would count in the standings otherwise than in the tab.
void parties_symetriques(const Tournoi& t) {
  for (const Joueur* j : t.liste_joueurs())
    for (int r = 1; r <= t.nbr_rondes(); ++r) {
      const Partie& p = j->parties.at(static_cast<std::size_t>(r));
      if (!p.appariee || *p.adv == EXEMPT_REF) continue;
      const Joueur* adv = t.joueur(*p.adv);
      if (!adv) std::abort();
      const Partie& q = adv->parties.at(static_cast<std::size_t>(r));
      if (!q.appariee || q.adv != j->ref || p.res < 0 || p.res >= static_cast<int>(RES_INVERSE.size()))
        std::abort();
      // One side without a result is a write cut short, which the companion completes.
      if (p.res != 0 && q.res != 0 && q.res != RES_INVERSE[static_cast<std::size_t>(p.res)]) std::abort();
    }
}

// The file an outside engine is given to pair the next round, in the bytes it reads: it reads back,
// and each player stands on the tab's points.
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
  std::map<std::int64_t, const Joueur*> par_numero;
  for (const auto& [ref, numero] : t.tpn()) par_numero[numero] = t.joueur(ref);
  for (const auto& p : doc.Players) {
    const auto it = par_numero.find(p.StartNumber);
    if (it == par_numero.end() || !it->second || std::fabs(p.Points - it->second->points(ronde - 1)) > 1e-9)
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
  parties_symetriques(t);
  texte_trf26(t);
  trf_appariement(t);
  if (t.derniere_ronde_complete() >= 1) calcul_classement(t);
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
  std::unique_ptr<const Tournoi> t;
  try {
    t = std::make_unique<const Tournoi>(copie, true);
  } catch (const std::invalid_argument& e) {
    if (!*e.what()) std::abort();
    return 0;
  } catch (const std::runtime_error& e) {
    if (!*e.what()) std::abort();
    return 0;
  }
  parcourir(*t);  // an exception here is a fault: it ends the run
  return 0;
}
