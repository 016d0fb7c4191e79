// The server's run as its window sees it: start, health readings, stop within its time limit with
// its sockets closed, a busy port, a restart.
#include <boost/asio/error.hpp>
#include <boost/beast/websocket/error.hpp>
#include <boost/system/system_error.hpp>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "serveur/essai_serveur.h"

namespace qw {
namespace {

using namespace std::chrono_literals;
namespace asio = boost::asio;

class Cycle : public essai::ServeurEssai {};

TEST_F(Cycle, DemarrerPuisArreter) {
  EXPECT_FALSE(serveur.actif());
  EXPECT_FALSE(serveur.vivant());
  EXPECT_EQ(serveur.pouls(), 0.0);
  EXPECT_EQ(serveur.port(), std::nullopt);

  serveur.demarrer(0, false, 1.0);
  EXPECT_TRUE(serveur.actif());
  EXPECT_TRUE(serveur.vivant());
  ASSERT_GT(port(), 0);
  EXPECT_EQ(get("/ping").statut, 200);
  // A loop that keeps up runs each heartbeat before the next reading.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(serveur.pouls(), 0.0);
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_TRUE(serveur.taches_arretees().empty());

  essai::ConnexionOuverte connexion(port());
  ASSERT_EQ(connexion.statut, 200u);
  const int ancien_port = port();
  const auto debut = std::chrono::steady_clock::now();
  serveur.arreter();
  EXPECT_LT(std::chrono::steady_clock::now() - debut, 10s);
  EXPECT_FALSE(serveur.actif());
  EXPECT_FALSE(serveur.vivant());
  EXPECT_EQ(serveur.pouls(), 0.0);
  EXPECT_EQ(serveur.port(), std::nullopt);
  EXPECT_TRUE(serveur.taches_arretees().empty());
  const auto fin = connexion.lire();
  EXPECT_TRUE(fin == asio::error::eof || fin == asio::error::connection_reset) << fin.message();
  EXPECT_THROW(essai::requete_http(ancien_port, essai::http::verb::get, "/ping"),
               boost::system::system_error);
  serveur.arreter();  // a second stop does nothing
}

TEST_F(Cycle, ArretFermeLesPagesOuvertes) {
  demarrer(true);
  const auto client = nouvel_id();
  serveur.afficher({client}, "/ronde.html", "Ronde");
  essai::PageEssai page(port(), client);
  ASSERT_EQ(page.recevoir(), (nlohmann::json{{"aller", "/ronde.html"}}));  // the page is registered
  // The page answers the server's close while the window waits for the stop.
  std::thread arret([this] { serveur.arreter(); });
  const auto [erreur, code] = page.fin();
  arret.join();
  EXPECT_EQ(erreur, boost::beast::websocket::error::closed) << erreur.message();
  EXPECT_EQ(code, 1001);
}

TEST_F(Cycle, DemarrerDeuxFoisGardeLaPremiereMarche) {
  serveur.demarrer(0, false);
  const int premier = port();
  serveur.demarrer(0, true);
  EXPECT_EQ(port(), premier);
  EXPECT_FALSE(serveur.websocket);
  EXPECT_EQ(get("/ping").statut, 200);
}

TEST_F(Cycle, PortOccupeRefuseSansRienLaisser) {
  serveur.demarrer(0);
  Serveur second(acces, sessions, groupe);
  try {
    second.demarrer(port());
    FAIL() << "a busy port must refuse the start";
  } catch (const boost::system::system_error& e) {
    EXPECT_EQ(e.code(), asio::error::address_in_use) << e.what();
  }
  EXPECT_FALSE(second.actif());
  EXPECT_FALSE(second.vivant());
  EXPECT_EQ(second.pouls(), 0.0);
  EXPECT_EQ(second.port(), std::nullopt);
  EXPECT_EQ(get("/ping").statut, 200);  // the first one serves on

  second.demarrer(0);
  EXPECT_TRUE(second.vivant());
  EXPECT_EQ(essai::requete_http(*second.port(), essai::http::verb::get, "/ping").statut, 200);
}

TEST_F(Cycle, RedemarrageApresArret) {
  serveur.demarrer(0);
  serveur.arreter();
  serveur.demarrer(0);
  EXPECT_TRUE(serveur.vivant());
  EXPECT_EQ(get("/api/ronde/A").statut, 200);
}

}  // namespace
}  // namespace qw
