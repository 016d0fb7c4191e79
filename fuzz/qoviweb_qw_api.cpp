// A device's request as the companion serves it: raw HTTP parsed with the listener's limits, then what
// the listener does with a request read whole (`refus_hote`, `repondre`: identification, Origin and
// type checks, the router, the device API and its writes through the access thread, pages, documents),
// on a copy of the demo tournament. A device logged in as the arbiter is known by its cookie.
//
// Never a 500; a GET never changes the tournament file; without the arbiter's session, only a check-in
// or a result open to every device (a win, a loss, a draw) may change it; the reply's headers are valid
// UTF-8, its body too when its type is text or JSON, and a JSON reply parses.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "acces/base/constantes.h"
#include "commun/application_demo.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ApplicationDemo demo;
  static const auto locale = boost::asio::ip::make_address("192.168.1.10");
  auto brute = fuzz::requete_lue({reinterpret_cast<const char*>(data), size});
  if (!brute) return 0;
  Requete requete = requete_recue(*brute, "192.168.1.20");
  if (refus_hote(requete, locale)) return 0;
  // The pages' channel is the `ws` target's.
  if (demo.application.est_websocket(requete) && demo.application.websocket()) return 0;
  if (!demo.sessions.est_arbitre(fuzz::CLIENT_ARBITRE)) demo.sessions.connecter(fuzz::CLIENT_ARBITRE);
  const bool arbitre = requete.cookie(COOKIE) == fuzz::CLIENT_ARBITRE;
  const auto avant = demo.version.lire();
  const Reponse reponse = demo.executer(repondre(demo.application, requete));
  fuzz::verifier_reponse(reponse);
  if (demo.version.lire() != avant) {
    if (requete.brute.method() == http::verb::get) std::abort();
    if (!arbitre && !ouverte_a_tous(requete)) std::abort();
  }
  return 0;
}
