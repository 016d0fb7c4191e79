// The TCP listener and the HTTP connections, with the limits that keep a few hundred phones on a
// weak Wi-Fi (and anyone else on it) from starving the others.
#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "serveur/http/requete.h"

namespace qw {

namespace asio = boost::asio;
class Application;

struct Limites {
  std::size_t entetes = 16 * 1024;
  std::size_t corps_api = 64 * 1024;
  std::size_t corps_autres = 1024 * 1024;
  std::chrono::seconds delai_entetes{10};
  std::chrono::seconds delai_corps{10};
  std::chrono::seconds inactivite{30};
  // A phone's browser keeps at most 6 connections to a server plus its WebSocket: room for a few
  // devices behind one address, while 20 addresses hold less than a third of the pool.
  int connexions_par_adresse = 32;
  // Several hundred phones with a few connections each.
  int connexions_en_tout = 2048;

  // The body cap of a request for `cible`.
  std::size_t corps(std::string_view cible) const {
    return cible.starts_with("/api/") ? corps_api : corps_autres;
  }
};

// One request read whole, as the listener answers it (a WebSocket upgrade aside): the refusal of an
// unknown method or of a missing or unknown Host, then the application's reply, a 500 when it fails.
std::optional<Reponse> refus_hote(const Requete& requete, const asio::ip::address& locale);
asio::awaitable<Reponse> repondre(Application& application, Requete& requete);

class Ecoute {
 public:
  // Binds and listens at once, so that a port in use is reported to whoever starts the server.
  Ecoute(asio::io_context& boucle, Application& application, unsigned short port, Limites limites = {});
  void demarrer();
  void fermer();
  unsigned short port() const;

 private:
  asio::awaitable<void> accepter();
  asio::awaitable<void> servir(asio::ip::tcp::socket socket, std::string adresse);
  // A connection waiting for a request, and the address it came from.
  struct EnAttente {
    asio::ip::tcp::socket* socket;
    const std::string* adresse;
  };
  // A full pool makes room for a connection from `adresse` by closing a waiting one (silent first, then
  // kept alive and idle, oldest first) of the address that holds the most, when that is at least two
  // more than `adresse` holds: no address keeps the phones out by holding its share on every address.
  // When none holds that many, the one waiting longest of an address holding at least as many as
  // `adresse` would goes; false when none can.
  bool liberer_pour(const std::string& adresse);
  // A connection for which the pool has no place: a 503 page, then closed.
  asio::awaitable<void> refuser_plein(asio::ip::tcp::socket socket);

  Application& application_;
  asio::ip::tcp::acceptor accepteur_;
  Limites limites_;
  std::map<std::string, int> par_adresse_;
  int total_ = 0;
  // Connections still waiting for their first request, oldest first (numbered in order of arrival).
  std::map<unsigned long, EnAttente> silencieuses_;
  // Kept-alive connections waiting for their next request, longest idle first.
  std::map<unsigned long, EnAttente> inactives_;
  unsigned long arrivees_ = 0;
};

}  // namespace qw
