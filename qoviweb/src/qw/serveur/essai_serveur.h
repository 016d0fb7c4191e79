// Test helpers of the server: a real server on a free loopback port over an event built from the blank
// model, and a small synchronous HTTP and WebSocket client to talk to it (essai_client.h, compiled once
// for every test).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include <gtest/gtest.h>

#include "acces/essai_acces.h"
#include "groupe/groupe.h"
#include "serveur/essai_client.h"
#include "serveur/serveur.h"
#include "sessions.h"

namespace qw::essai {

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
