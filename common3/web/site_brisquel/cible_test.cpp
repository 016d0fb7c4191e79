#include "web/site_brisquel/cible.h"

#include <gtest/gtest.h>

#include <fstream>

#include "web/reseau/erreurs.h"
#include "web/reseau/sites.h"

namespace common3::web::site_brisquel {
namespace {

namespace fs = std::filesystem;

TEST(TagFichier, Cas) {
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"CHP Jeunes 75 - U12", "CHP_Jeunes_75_U12"},
      {"Été à Noël", "Ete_a_Noel"},
      {"a--b", "a--b"},
      {"__-x-__", "x"},
      {"a_-_b", "a_b"},
      {"!!!", "tournoi"},
      {"", "tournoi"},
      {std::string(59, 'a') + " bcd", std::string(59, 'a') + "_"}};
  for (const auto& [nom, tag] : cas) EXPECT_EQ(tag_fichier(nom), tag) << nom;
  EXPECT_TRUE(tag_valide("CHP_Jeunes-75"));
  for (const char* t : {"", "../x", "a b", "é"}) EXPECT_FALSE(tag_valide(t)) << t;
  EXPECT_FALSE(tag_valide(std::string(61, 'a')));
}

class Cible : public ::testing::Test {
 protected:
  void SetUp() override {
    definir_adresses_sites(AdressesSites{});
    dossier_ = fs::temp_directory_path() / ("qovi-cible-" + std::to_string(::getpid()));
    fs::create_directories(dossier_ / "12" / "3");
  }
  void TearDown() override {
    definir_site();
    fs::remove_all(dossier_);
  }
  fs::path dossier_;
};

TEST_F(Cible, SiteParDefautEtAutreSite) {
  definir_site();
  EXPECT_EQ(cible().url_envoi, SITE_DEFAUT() + "/ev/putevent");
  EXPECT_EQ(cible().url_evenement, SITE_DEFAUT() + "/qr/event/");
  EXPECT_FALSE(autre_site());
  EXPECT_EQ(nom(), nom_defaut());
  EXPECT_EQ(adresse_evenement(" 12.3 "), SITE_DEFAUT() + "/qr/event/12.3");
  EXPECT_EQ(adresse_evenement("a/b c"), SITE_DEFAUT() + "/qr/event/a%2Fb%20c");
  EXPECT_EQ(adresse_evenement("  "), "");

  definir_site(" https://essai.example// ");
  EXPECT_EQ(cible().url_envoi, "https://essai.example/ev/putevent");
  EXPECT_TRUE(autre_site());
  EXPECT_EQ(nom(), "https://essai.example");
}

TEST_F(Cible, DossierLocal) {
  std::string site = "FILE://" + dossier_.string();
  definir_site(site);
  EXPECT_EQ(cible().dossier, dossier_);
  EXPECT_EQ(cible().url_envoi, "");
  EXPECT_EQ(cible().url_evenement, "");
  EXPECT_EQ(nom(), site);
  EXPECT_EQ(adresse_evenement("12.3"), "file://" + (dossier_ / "12" / "3").string());
  EXPECT_EQ(_dossier_evenement("12.3"), dossier_ / "12" / "3");
  fs::create_directories(dossier_ / "12" / "..x");
  for (const char* id : {"12", "12.", ".3", "12.4", "...", "12.3/../..", "..x.3"})
    EXPECT_THROW(_dossier_evenement(id), ErreurEntreeSortie) << id;
  definir_site(site, "https://voir.example/");
  EXPECT_EQ(adresse_evenement("12.3"), "https://voir.example/qr/event/12.3");
}

TEST_F(Cible, LectureDuReglage) {
  fs::path xni = dossier_ / "qovi.xni";
  std::ofstream(xni) << "[extra]\nmenu = admin, SUPRA \n[brisquel]\nsite = https://essai.example/\n";
  EXPECT_EQ(lire_reglage(xni), "https://essai.example");
  std::ofstream(xni) << "[extra]\nmenu = admin\n[brisquel]\nsite = https://essai.example\n";
  EXPECT_EQ(lire_reglage(xni), nom_defaut());
  std::ofstream(xni) << "[extra\nmenu = supra\n";
  EXPECT_EQ(lire_reglage(xni), nom_defaut());
  EXPECT_EQ(lire_reglage(dossier_ / "absent.xni"), nom_defaut());
}

TEST(Configure, Cas) {
  EXPECT_TRUE(configure("12.3", "x"));
  EXPECT_FALSE(configure("", "x"));
  EXPECT_FALSE(configure("12.3", ""));
  EXPECT_FALSE(configure("12.3", "_x"));
}

}  // namespace
}  // namespace common3::web::site_brisquel
