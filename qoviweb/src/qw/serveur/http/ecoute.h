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
};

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
  // A full pool makes room by closing the oldest connection of `attente`: one that has sent no request
  // yet, else one kept alive and idle between two requests.
  bool liberer_une(std::map<unsigned long, asio::ip::tcp::socket*>& attente);
  std::optional<Reponse> refus_hote(const Requete& requete, const asio::ip::address& locale) const;

  Application& application_;
  asio::ip::tcp::acceptor accepteur_;
  Limites limites_;
  std::map<std::string, int> par_adresse_;
  int total_ = 0;
  // Connections still waiting for their first request, oldest first (numbered in order of arrival).
  std::map<unsigned long, asio::ip::tcp::socket*> silencieuses_;
  // Kept-alive connections waiting for their next request, longest idle first.
  std::map<unsigned long, asio::ip::tcp::socket*> inactives_;
  unsigned long arrivees_ = 0;
};

}  // namespace qw
