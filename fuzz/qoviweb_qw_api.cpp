// A device's request as the companion serves it: raw HTTP parsed with the listener's limits, then what
// the listener does with a request read whole (`refus_hote`, `repondre`: identification, Origin and
// type checks, the router, the device API and its writes through the access thread, pages, documents),
// on a copy of the demo tournament. The arbiter is any device the sessions hold as logged in: one kept
// logged in under a fixed cookie, and those an earlier input logged in.
//
// Never a 500; a GET never changes the tournament file; without the arbiter's session, only a check-in
// or a result open to every device (a win, a loss, a draw) may change it, and only where the game had
// none: a result already entered stays as it was; the reply's headers are valid UTF-8, its body too
// when its type is text or JSON, and a JSON reply parses.
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "acces/base/constantes.h"
#include "commun/application_demo.h"
#include "commun/exiger.h"
#include "serveur/http/ecoute.h"
#include "serveur/http/transport.h"
#include "sessions.h"

using namespace qw;

namespace {

// The writes any device may make without the arbiter: a check-in, or a win, a loss or a draw.
bool ouverte_a_tous(const Requete& requete) {
  if (requete.chemin == "/api/pointage") return true;
  if (requete.chemin != "/api/resultat") return false;
  const auto corps = nlohmann::json::parse(requete.brute.body(), nullptr, false);
  if (!corps.is_object() || !corps.contains("res") || !corps["res"].is_string()) return false;
  const auto res = corps["res"].get<std::string>();
  return std::find(POUR_TOUS.begin(), POUR_TOUS.end(), res) != POUR_TOUS.end();
}

// Each player's result in each round, read from the file by its own connection: (ref, column) -> code,
// 0 for none.
class ResultatsFichier {
 public:
  using Resultats = std::map<std::pair<long long, int>, long long>;

  explicit ResultatsFichier(const std::filesystem::path& chemin) {
    fuzz::exiger(sqlite3_open_v2(chemin.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK);
    std::string colonnes;
    for (const auto& ligne : lignes("PRAGMA table_info(JOUEUR)")) {
      const std::string& nom = ligne.at(1);
      if (nom.size() == 7 && nom.starts_with("Rd") && nom.ends_with("Res")) colonnes += ", [" + nom + "]";
    }
    fuzz::exiger(!colonnes.empty());
    requete_ = "SELECT Ref" + colonnes + " FROM JOUEUR";
  }
  ~ResultatsFichier() { sqlite3_close(db_); }
  ResultatsFichier(const ResultatsFichier&) = delete;
  ResultatsFichier& operator=(const ResultatsFichier&) = delete;

  Resultats lire() {
    Resultats r;
    for (const auto& ligne : lignes(requete_))
      for (std::size_t i = 1; i < ligne.size(); ++i)
        r[{std::stoll(ligne[0]), static_cast<int>(i)}] = ligne[i].empty() ? 0 : std::stoll(ligne[i]);
    return r;
  }

 private:
  std::vector<std::vector<std::string>> lignes(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    fuzz::exiger(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK);
    std::vector<std::vector<std::string>> r;
    while (sqlite3_step(s) == SQLITE_ROW) {
      auto& ligne = r.emplace_back();
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        const auto* texte = sqlite3_column_text(s, c);
        ligne.emplace_back(texte ? reinterpret_cast<const char*>(texte) : "");
      }
    }
    sqlite3_finalize(s);
    return r;
  }

  sqlite3* db_ = nullptr;
  std::string requete_;
};

// Without the arbiter, a result may go only where there was none.
void resultats_entres_gardes(const ResultatsFichier::Resultats& avant,
                             const ResultatsFichier::Resultats& apres) {
  for (const auto& [partie, code] : avant) {
    const auto ensuite = apres.find(partie);
    fuzz::exiger(ensuite != apres.end());
    fuzz::exiger(code == 0 || ensuite->second == code);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ApplicationDemo demo;
  static ResultatsFichier resultats(demo.dossier / "open.dade");
  static const auto locale = boost::asio::ip::make_address("192.168.1.10");
  auto brute = fuzz::requete_lue({reinterpret_cast<const char*>(data), size});
  if (!brute) return 0;
  Requete requete = requete_recue(*brute, "192.168.1.20");
  if (refus_hote(requete, locale)) return 0;
  // The pages' channel is the `ws` target's.
  if (demo.application.est_websocket(requete) && demo.application.websocket()) return 0;
  if (!demo.sessions.est_arbitre(fuzz::CLIENT_ARBITRE)) demo.sessions.connecter(fuzz::CLIENT_ARBITRE);
  // An earlier input may have logged in under the fresh id the login gives: the sessions know him.
  const bool arbitre = demo.sessions.est_arbitre(requete.cookie(COOKIE));
  const auto avant = demo.version.lire();
  const auto resultats_avant = arbitre ? ResultatsFichier::Resultats() : resultats.lire();
  const Reponse reponse = demo.executer(repondre(demo.application, requete));
  fuzz::verifier_reponse(reponse);
  if (demo.version.lire() != avant) {
    fuzz::exiger(requete.brute.method() != http::verb::get);
    if (!arbitre) {
      fuzz::exiger(ouverte_a_tous(requete));
      resultats_entres_gardes(resultats_avant, resultats.lire());
    }
  }
  return 0;
}
