#include "sessions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cstdlib>
#include <set>
#include <thread>

#include "config.h"
#include "hachage.h"
#include "horloges.h"

namespace qw {
namespace fs = std::filesystem;
namespace {

class SessionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    appdata = fs::temp_directory_path() / ("qw_sessions_" + std::to_string(::getpid()));
    fs::remove_all(appdata);
    fs::create_directories(appdata);
    setenv("APPDATA", appdata.c_str(), 1);
  }
  void TearDown() override { fs::remove_all(appdata); }
  fs::path appdata;
};

TEST(Identifiants, FormeEtLibelle) {
  const auto a = nouvel_id(), b = nouvel_id();
  EXPECT_TRUE(forme_client(a));
  EXPECT_NE(a, b);
  for (const std::string refuse : {"qw-ABCDEF123456", "qw-abc", "qw-0123456789abc", "xx-0123456789ab"})
    EXPECT_FALSE(forme_client(refuse)) << refuse;
  EXPECT_EQ(libelle("qw-0123456789ab", ""), "qw-0123456789ab");
  EXPECT_EQ(libelle("qw-0123456789ab", "Table 3"), "Table 3 (qw-0123456789ab)");
}

TEST(Appareils, VisitesEtListe) {
  Sessions s;
  s.vu("qw-000000000001", "", "", "");
  auto liste = s.appareils();
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(liste[0]["requetes"], 1);
  EXPECT_EQ(liste[0]["ips"], json::array());
  EXPECT_EQ(liste[0]["demande"], nullptr);
  s.vu("qw-000000000001", "Tablette", "10.0.0.2", "/joueurs.html");
  s.vu("qw-000000000001", "", "10.0.0.3", "");
  s.vu("qw-000000000001", "", "10.0.0.2", "");
  liste = s.appareils();
  EXPECT_EQ(liste[0]["nom"], "");
  EXPECT_EQ(liste[0]["page"], "/joueurs.html");
  EXPECT_EQ(liste[0]["ip"], "10.0.0.2");
  EXPECT_EQ(liste[0]["ips"], json::array({"10.0.0.2", "10.0.0.3"}));
  EXPECT_EQ(liste[0]["requetes"], 4);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  s.vu("qw-000000000002", "B");
  EXPECT_EQ(s.appareils()[0]["id"], "qw-000000000002");
  EXPECT_EQ(s.nom("qw-000000000002"), "B");
  EXPECT_EQ(s.nom("inconnu"), "");
}

TEST(Appareils, OrdresLivresUneFois) {
  Sessions s;
  s.demander("c", "/a.html", "A");
  s.demander("c", "/b.html", "B");
  json reglages = {{"theme", "sombre"}};
  s.regler("c", reglages);
  reglages["theme"] = "clair";
  const auto livraison = s.a_livrer("c");
  EXPECT_EQ(livraison, json({{"reglages", {{"theme", "sombre"}}}, {"aller", "/b.html"}}));
  EXPECT_TRUE(s.a_livrer("c").empty());
  s.vu("c", "");
  EXPECT_FALSE(s.appareils()[0]["demande"]["livree"].is_null());
}

TEST_F(SessionsTest, TableDesAppareilsBorneeLesPlusAnciensSansNomOubliesDAbord) {
  Sessions s;
  const auto id = [](std::size_t n) { return fmt::format("qw-{:012x}", n); };
  s.vu(id(0), "Table 1");
  s.connecter(id(1));
  s.vu(id(1), "");
  s.demander(id(2), "/doc/1", "Règlement");
  s.vu(id(2), "");
  // A flood of cookieless requests: one new id each.
  for (std::size_t n = 3; n < 3 * APPAREILS_MAX; ++n) s.vu(id(n), "");
  const auto liste = s.appareils();
  EXPECT_LE(liste.size(), APPAREILS_MAX);
  std::set<std::string> presents;
  for (const auto& a : liste) presents.insert(a["id"].get<std::string>());
  for (const std::size_t garde : {std::size_t{0}, std::size_t{1}, std::size_t{2}, 3 * APPAREILS_MAX - 1})
    EXPECT_TRUE(presents.contains(id(garde))) << garde;
  EXPECT_FALSE(presents.contains(id(3)));
  EXPECT_EQ(s.nom(id(0)), "Table 1");
}

TEST_F(SessionsTest, ArbitresRetrouvesPourLeMemeEvenementEtMotDePasse) {
  const auto evenement = appdata / "ev" / "event.xni";
  {
    Sessions s;
    EXPECT_EQ(s.reprendre(evenement, "secret"), 0);
    s.connecter("qw-00000000000b");
    s.connecter("qw-00000000000a");
  }
  const auto etat = config::lire_etat();
  EXPECT_EQ(etat["arbitres"]["clients"], json::array({"qw-00000000000a", "qw-00000000000b"}));
  EXPECT_EQ(etat["arbitres"]["cle"].get<std::string>().size(), 64u);
  struct stat st {};
  ASSERT_EQ(::stat((config::dossier_appdata() / "empreinte.cle").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600);

  Sessions relu;
  fs::create_directories(appdata / "ev");
  const auto relatif = fs::relative(evenement, fs::current_path());
  EXPECT_EQ(relu.reprendre(relatif, "secret"), 2);
  EXPECT_TRUE(relu.est_arbitre("qw-00000000000a"));

  Sessions autre;
  EXPECT_EQ(autre.reprendre(evenement, "autre"), 0);
  EXPECT_EQ(config::lire_etat()["arbitres"]["clients"], json::array());
}

TEST_F(SessionsTest, ArbitreConnuParEmpreinteDeSonId) {
  const auto evenement = appdata / "ev" / "event.xni";
  const std::string cle = "cle de session", client = "qw-00000000000c";
  {
    Sessions s;
    s.reprendre(evenement, "secret");
    s.connecter_empreinte(cle, hmac_sha256_hexa(cle, client), secondes_systeme() + 3600);
    EXPECT_TRUE(s.est_arbitre(client));
    // Neither the digest nor the key taken as an id, nor another device.
    for (const auto& autre : {hmac_sha256_hexa(cle, client), cle, std::string("qw-00000000000d")})
      EXPECT_FALSE(s.est_arbitre(autre)) << autre;
  }
  EXPECT_EQ(config::lire_etat()["arbitres"]["clients"], json::array());
  Sessions relu;
  relu.reprendre(evenement, "secret");
  EXPECT_TRUE(relu.est_arbitre(client));
  // Logged out here by its id, or by the member that granted it.
  relu.deconnecter(client);
  EXPECT_FALSE(relu.est_arbitre(client));
  relu.connecter_empreinte(cle, hmac_sha256_hexa(cle, client), secondes_systeme() + 3600);
  relu.deconnecter_empreinte(cle, hmac_sha256_hexa(cle, client));
  EXPECT_FALSE(relu.est_arbitre(client));
}

// A login spread from another member ends at its end (the day), also read back; one written before ends
// had any ends with the day it is read; a logout by digest drops it whatever the key; a grant that ended
// holds again, until its new end, once the referee logs in again.
TEST_F(SessionsTest, ArbitreParEmpreinteJusquASaFin) {
  const auto evenement = appdata / "ev" / "event.xni";
  const std::string cle = "cle de session", client = "qw-00000000000c", autre = "qw-00000000000e";
  const double maintenant = secondes_systeme();
  Sessions s;
  s.reprendre(evenement, "secret");
  s.connecter_empreinte(cle, hmac_sha256_hexa(cle, client), maintenant - 1);
  EXPECT_FALSE(s.est_arbitre(client));
  s.connecter_empreinte(cle, hmac_sha256_hexa(cle, autre), maintenant + 3600);
  EXPECT_EQ(s.empreintes_de(autre), std::vector{hmac_sha256_hexa(cle, autre)});
  {
    Sessions relu;
    relu.reprendre(evenement, "secret");
    EXPECT_FALSE(relu.est_arbitre(client));
    EXPECT_TRUE(relu.est_arbitre(autre));
    relu.deconnecter_empreintes({hmac_sha256_hexa(cle, autre)});
    EXPECT_FALSE(relu.est_arbitre(autre));
  }
  auto etat = config::lire_etat();
  etat["arbitres"]["empreintes"] = {{cle, json::array({hmac_sha256_hexa(cle, client)})}};
  config::ecrire_etat(etat);
  Sessions ancien;
  ancien.reprendre(evenement, "secret");
  EXPECT_TRUE(ancien.est_arbitre(client));
  EXPECT_GT(fin_du_jour(maintenant), maintenant);
  EXPECT_LE(fin_du_jour(maintenant), maintenant + 25 * 3600);
  s.connecter_empreinte(cle, hmac_sha256_hexa(cle, client), maintenant + 3600);
  EXPECT_TRUE(s.est_arbitre(client));
}

// Which devices hold referee rights here (their logout then goes to the group): not a phone that never
// logged in, but a referee whose rights are held back after a restart. Held back, only a login made here
// since, or granted fresh by another member's token since, is honoured; one taken from the list is not.
TEST_F(SessionsTest, DroitsIciEtSuspension) {
  const std::string cle = "cle de session", ici = "qw-00000000000a", par_liste = "qw-00000000000b",
                    par_jeton = "qw-00000000000c", telephone = "qw-00000000000d";
  const double fin = secondes_systeme() + 3600;
  Sessions s;
  s.connecter(ici);
  s.connecter_empreinte(cle, hmac_sha256_hexa(cle, par_liste), fin);
  s.suspendre(true);
  s.connecter_empreinte(cle, hmac_sha256_hexa(cle, par_liste), fin);
  s.connecter_empreinte(cle, hmac_sha256_hexa(cle, par_jeton), fin, true);
  struct Cas {
    std::string client;
    bool droits, honore;
  };
  for (const auto& [client, droits, honore] : {Cas{ici, true, false}, Cas{par_liste, true, false},
                                               Cas{par_jeton, true, true}, Cas{telephone, false, false}}) {
    EXPECT_EQ(s.droits_ici(client), droits) << client;
    EXPECT_EQ(s.est_arbitre(client), honore) << client;
  }
  // Logged out, the fresh grant ends; the hold lifted, the others hold again.
  s.deconnecter(par_jeton);
  EXPECT_FALSE(s.est_arbitre(par_jeton));
  s.suspendre(false);
  EXPECT_TRUE(s.est_arbitre(ici));
  EXPECT_TRUE(s.est_arbitre(par_liste));
  EXPECT_FALSE(s.droits_ici(telephone));
}

TEST_F(SessionsTest, SansMotDePasseRienNEstEcrit) {
  Sessions s;
  EXPECT_EQ(s.reprendre(appdata / "event.xni", ""), 0);
  s.connecter("qw-00000000000a");
  EXPECT_TRUE(s.est_arbitre("qw-00000000000a"));
  EXPECT_FALSE(config::lire_etat().contains("arbitres"));
  s.vider();
  EXPECT_FALSE(s.est_arbitre("qw-00000000000a"));
}

}  // namespace
}  // namespace qw
