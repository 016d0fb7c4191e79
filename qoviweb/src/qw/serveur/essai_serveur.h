// Test helpers of the server: a real server on a free loopback port over an event built from the blank
// model, and a small synchronous HTTP client to talk to it.
#pragma once

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "acces/essai_acces.h"
#include "groupe/groupe.h"
#include "serveur/serveur.h"
#include "sessions.h"

namespace qw::essai {

namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

struct ReponseHttp {
  int statut = 0;
  http::fields entetes;
  std::string corps;

  nlohmann::json json() const { return nlohmann::json::parse(corps); }
  std::string entete(const std::string& nom) const { return std::string(entetes[nom]); }
};

// One request on a connection of its own; `cookie` is the device's client id, if any.
inline ReponseHttp requete_http(int port, http::verb methode, const std::string& cible,
                                const std::string& corps = {}, const std::string& cookie = {}) {
  boost::asio::io_context contexte;
  beast::tcp_stream flux(contexte);
  flux.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
  http::request<http::string_body> demande(methode, cible, 11);
  demande.set(http::field::host, "127.0.0.1:" + std::to_string(port));
  if (!cookie.empty()) demande.set(http::field::cookie, std::string(COOKIE) + "=" + cookie);
  if (methode == http::verb::post) {
    demande.set(http::field::content_type, "application/json");
    demande.body() = corps;
    demande.prepare_payload();
  }
  http::write(flux, demande);
  beast::flat_buffer tampon;
  http::response<http::string_body> reponse;
  http::read(flux, tampon, reponse);
  beast::error_code ignore;
  flux.socket().shutdown(tcp::socket::shutdown_both, ignore);
  return {static_cast<int>(reponse.result_int()), reponse.base(), reponse.body()};
}

// Runs the read that `lancer` starts on `contexte` and gives its error, or timed_out after five
// seconds (the read is then cancelled), so that a missing message fails the test instead of hanging
// it. Blocking reads would not do: asio waits again when the socket's own time-out ends them.
inline boost::system::error_code lire_au_plus_cinq_secondes(
    boost::asio::io_context& contexte, tcp::socket& socket,
    const std::function<void(std::function<void(boost::system::error_code)>)>& lancer) {
  std::optional<boost::system::error_code> resultat;
  lancer([&](boost::system::error_code e) { resultat = e; });
  contexte.restart();
  contexte.run_for(std::chrono::seconds(5));
  if (resultat) return *resultat;
  boost::system::error_code ignore;
  socket.cancel(ignore);
  contexte.restart();
  contexte.run();
  return boost::asio::error::timed_out;
}

// A device page's WebSocket, opened with the device's cookie.
class PageEssai {
 public:
  PageEssai(int port, const std::string& cookie) : ws_(contexte_) {
    beast::get_lowest_layer(ws_).socket().connect(
        tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
    ws_.set_option(beast::websocket::stream_base::decorator([cookie](beast::websocket::request_type& r) {
      r.set(http::field::cookie, std::string(COOKIE) + "=" + cookie);
    }));
    ws_.handshake("127.0.0.1:" + std::to_string(port), "/ws");
  }
  nlohmann::json recevoir() {
    beast::flat_buffer tampon;
    if (const auto e = lire(tampon)) throw boost::system::system_error(e);
    return nlohmann::json::parse(beast::buffers_to_string(tampon.data()));
  }
  // Errors are left to `fin`: the server may already be closing.
  void envoyer(const std::string& texte) {
    beast::error_code e;
    ws_.write(boost::asio::buffer(texte), e);
  }
  // The error that ends the next read, and the close code the server gave.
  std::pair<beast::error_code, int> fin() {
    beast::flat_buffer tampon;
    const auto e = lire(tampon);
    return {e, static_cast<int>(ws_.reason().code)};
  }

 private:
  beast::error_code lire(beast::flat_buffer& tampon) {
    return lire_au_plus_cinq_secondes(contexte_, beast::get_lowest_layer(ws_).socket(), [&](auto fin) {
      ws_.async_read(tampon, [fin](beast::error_code e, std::size_t) { fin(e); });
    });
  }

  boost::asio::io_context contexte_;
  beast::websocket::stream<beast::tcp_stream> ws_;
};

// Tournament "A" of five players, round 1 paired (1-2, 3-4, 5 has the bye), served on a free port.
class ServeurEssai : public ::testing::Test {
 public:
  void SetUp() override {
    ev.ajouter_a_premiere_ronde();
    ev.ecrire();
    ev.fermer_modeles();
    acces.charger(ev.chemin_evenement());
  }

  // Round pages and sheets cached, so that a refusal must come before the cache.
  void demarrer(bool websocket = false) {
    serveur.demarrer(0, websocket, 0, false, ReglagesCache{true, true, 60});
  }
  int port() const { return serveur.port().value(); }
  int ref(int i) const { return ev.ref("A", i); }

  ReponseHttp get(const std::string& cible, const std::string& cookie = {}) {
    return requete_http(port(), http::verb::get, cible, {}, cookie);
  }
  ReponseHttp post(const std::string& cible, const nlohmann::json& corps) {
    return requete_http(port(), http::verb::post, cible, corps.dump());
  }

  EvenementEssai ev;
  Acces acces;
  Sessions sessions;
  groupe::Groupe groupe{acces};
  Serveur serveur{acces, sessions, groupe};
};

}  // namespace qw::essai
