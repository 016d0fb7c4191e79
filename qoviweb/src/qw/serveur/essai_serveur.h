// Test helpers of the server: a real server on a free loopback port over an event built from the blank
// model, and a small synchronous HTTP and WebSocket client to talk to it (essai_serveur.cpp, compiled
// once for every test).
#pragma once

#include <boost/system/error_code.hpp>
#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "acces/essai_acces.h"
#include "groupe/groupe.h"
#include "serveur/serveur.h"
#include "sessions.h"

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
