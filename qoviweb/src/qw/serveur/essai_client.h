// The tests' small synchronous HTTP and WebSocket client of the server (essai_serveur.cpp and
// essai_page_ws*.cpp), apart from the server fixture so that its own files compile without the server.
#pragma once

#include <boost/system/error_code.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "serveur/http/message.h"

namespace qw::essai {

namespace http = qw::http;

struct ReponseHttp {
  int statut = 0;
  std::vector<std::pair<std::string, std::string>> entetes;
  std::string corps;

  nlohmann::json json() const { return nlohmann::json::parse(corps); }
  // The first field of that name; empty when absent.
  std::string entete(const std::string& nom) const;
};

// One request on a connection of its own; `cookie` is the device's client id, if any.
ReponseHttp requete_http(int port, http::verb methode, const std::string& cible,
                         const std::string& corps = {}, const std::string& cookie = {});
// The status of a GET on `hote:port`, sent as a phone on the network would.
int statut_get(const std::string& hote, int port, const std::string& cible);
// A loopback port free when asked.
int port_libre();

// A device page's WebSocket, opened with the device's cookie. A missing message fails the test
// after five seconds instead of hanging it.
class PageEssai {
 public:
  PageEssai(int port, const std::string& cookie);
  ~PageEssai();
  nlohmann::json recevoir();
  // Errors are left to `fin`: the server may already be closing.
  void envoyer(const std::string& texte);
  // The error that ends the next read, and the close code the server gave.
  std::pair<boost::system::error_code, int> fin();

 private:
  struct Flux;
  std::unique_ptr<Flux> flux_;
};

// A connection left open after one keep-alive GET of "/ping", as a phone's browser keeps it.
class ConnexionOuverte {
 public:
  explicit ConnexionOuverte(int port);
  ~ConnexionOuverte();
  // The error of the next read (end of stream once the server closed the socket), or timed_out after
  // five seconds.
  boost::system::error_code lire();

  unsigned statut = 0;  // of the exchange

 private:
  struct Flux;
  std::unique_ptr<Flux> flux_;
};

}  // namespace qw::essai
