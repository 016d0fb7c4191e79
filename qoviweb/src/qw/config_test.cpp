// The companion's settings: the state file, the [serveur] section, the desktop manager's standings
// methods.
#include <sys/stat.h>

#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "config.h"
#include "departages/dade_tiebreaks.h"
#include "departages/performance.h"
#include "fichier/test_outils.h"

namespace qw::config {
namespace {

namespace fs = std::filesystem;

class Config : public ::testing::Test {
 public:
  Config() { ::setenv("APPDATA", (dossier / "appdata").c_str(), 1); }
  static unsigned mode(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
  }
  qovi::db::test::DossierTemporaire dossier;
};

TEST_F(Config, EtatIllisibleDonneUnObjetVide) {
  EXPECT_EQ(lire_etat(), nlohmann::ordered_json::object());
  fs::create_directories(dossier_appdata());
  for (const char* texte : {"pas du json", "[1, 2]", "\"texte\""}) {
    std::ofstream(chemin_etat()) << texte;
    EXPECT_EQ(lire_etat(), nlohmann::ordered_json::object()) << texte;
  }
}

TEST_F(Config, EcrireEtatGardeLesAutresMembresEnPrive) {
  ecrire_etat({{"arbitres", {"qw-1"}}, {"recents", {"é"}}});
  ecrire_etat({{"arbitres", {"qw-2"}}});
  EXPECT_EQ(lire_etat(), (nlohmann::ordered_json{{"arbitres", {"qw-2"}}, {"recents", {"é"}}}));
  EXPECT_EQ(mode(chemin_etat()), 0600u);
  EXPECT_EQ(mode(dossier_appdata()), 0700u);
  std::ifstream f(chemin_etat());
  std::string texte((std::istreambuf_iterator<char>(f)), {});
  EXPECT_NE(texte.find("é"), std::string::npos);
}

TEST_F(Config, EcrituresSimultaneesRienNeSePerd) {
  std::vector<std::thread> fils;
  for (int i = 0; i < 8; ++i)
    fils.emplace_back([i] {
      for (int k = 0; k < 10; ++k) ecrire_etat({{"m" + std::to_string(i) + "_" + std::to_string(k), k}});
    });
  for (auto& f : fils) f.join();
  EXPECT_EQ(lire_etat().size(), 80u);
}

TEST_F(Config, SectionServeur) {
  const fs::path xni = dossier / "qoviweb.xni";
  EXPECT_EQ(lire(xni), std::make_pair(Reglages{}, std::string()));
  std::ofstream(xni) << "[serveur]\n    port  = 8080\n    boost_delai = dix\n    websocket = 0\n";
  const auto [r, message] = lire(xni);
  EXPECT_EQ(r.port, 8080);
  EXPECT_EQ(r.websocket, 0);
  EXPECT_EQ(r.boost_delai, 10);
  EXPECT_EQ(r.boost_pointage, 1);
  EXPECT_EQ(message, "[serveur] boost_delai n'est pas un nombre, valeur par défaut : 10");
}

// A file saved in another encoding is reported, never thrown at the window that asked for the settings.
TEST_F(Config, SectionServeurPasEnUtf8) {
  const fs::path xni = dossier / "qoviweb.xni";
  std::ofstream(xni) << "[serveur]\n    port = 8080\n; r\xe9glages\n    websocket = 0\n";
  const auto [r, message] = lire(xni);
  EXPECT_EQ(r, Reglages{});
  EXPECT_EQ(message.rfind(xni.string() + " illisible, valeurs par défaut : ", 0), 0u) << message;
}

TEST_F(Config, ClassementDuGestionnaire) {
  fs::create_directories(config_qovi().parent_path());
  std::ofstream(config_qovi())
      << R"({"performance": "fide", "performance_nc": "1500", "departages_methode": "dade"})";
  appliquer_classement_qovi();
  EXPECT_EQ(qovi::db::performance::reglages(), (qovi::db::performance::Reglage{"fide", 1500}));
  EXPECT_EQ(qovi::db::dade_tiebreaks::methode(), "dade");
  fs::remove(config_qovi());
  appliquer_classement_qovi();
  EXPECT_EQ(qovi::db::performance::reglages(), qovi::db::performance::DEFAUT);
  EXPECT_EQ(qovi::db::dade_tiebreaks::methode(), "fide");
}

}  // namespace
}  // namespace qw::config
