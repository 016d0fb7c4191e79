#include "web/federation/admin.h"

#include <gtest/gtest.h>

#include <fstream>

#include "web/testdata/faux_site.h"

namespace common3::web::federation_site {
namespace {

namespace fs = std::filesystem;

class Administration : public ::testing::Test {
 protected:
  void SetUp() override {
    dossier_ = fs::temp_directory_path() / ("qovi-admin-" + std::to_string(::getpid()));
    fs::create_directories(dossier_);
    for (const char* nom : {"open.dade", "refus.dade", "muet.dade"})
      std::ofstream(dossier_ / nom, std::ios::binary) << "Standard Jet DB\0contenu";
  }
  void TearDown() override { fs::remove_all(dossier_); }
  nlohmann::json etat() const { return nlohmann::json::parse(lire(site_.url("/etat_admin"))); }

  essai::FauxSite site_;
  fs::path dossier_;
};

TEST_F(Administration, PublierEnvoieEtAffiche) {
  std::vector<std::string> etapes;
  Publication pub = publier(" 60000 ", " mdp ffe", dossier_ / "open.dade", true,
                            [&](const std::string& e) { etapes.push_back(e); });
  EXPECT_EQ(etapes, (std::vector<std::string>{"Connexion au site fédéral...", "Envoi du fichier...",
                                              "Affichage du tournoi..."}));
  EXPECT_EQ(pub.nom(), "Open d'été");
  EXPECT_EQ(pub.affiche(), std::optional<bool>(true));
  nlohmann::json e = etat();
  EXPECT_TRUE(e["affiche"]);
  EXPECT_EQ(e["nom"], "open.dade");
  // The state fields of each page went back with the next post.
  auto journal = site_.journal();
  EXPECT_EQ(journal.size(), 5u);  // login page, login post, redirect, upload, display switch
}

TEST_F(Administration, AffichageInchangeQuandIlConvient) {
  publier("60000", " mdp ffe", dossier_ / "open.dade", false);  // hidden already: no switch
  EXPECT_FALSE(etat()["affiche"]);
  std::vector<std::string> etapes;
  publier("60000", " mdp ffe", dossier_ / "open.dade", std::nullopt,
          [&](const std::string& e) { etapes.push_back(e); });
  EXPECT_EQ(etapes.size(), 2u);
  EXPECT_EQ(site_.journal().size(), 8u);  // two runs of login and upload, no display post
}

TEST_F(Administration, ConnexionRefuseeGardeLeNumeroDonne) {
  try {
    Publication(" 60000 ", "mdp ffe");  // the password keeps its spaces: this one lacks the leading one
    ADD_FAILURE();
  } catch (const ConnexionRefusee& e) {
    EXPECT_EQ(e.ref(), " 60000 ");
    EXPECT_STREQ(e.what(), "Numéro d'homologation ou mot de passe refusé par le site d'administration.");
  }
}

TEST_F(Administration, EnvoiNonConfirme) {
  Publication pub("60000", " mdp ffe");
  try {
    pub.envoyer(dossier_ / "refus.dade");
    ADD_FAILURE();
  } catch (const ErreurEntreeSortie& e) {
    EXPECT_STREQ(e.what(), "Fichier non conforme");
  }
  try {
    pub.envoyer(dossier_ / "muet.dade");
    ADD_FAILURE();
  } catch (const ErreurEntreeSortie& e) {
    EXPECT_STREQ(e.what(), "Le site fédéral n'a pas confirmé l'envoi du fichier.");
  }
  EXPECT_THROW(pub.envoyer(dossier_ / "absent.dade"), ErreurEntreeSortie);
}

TEST_F(Administration, PasDeMotDePasseEnClair) {
  AdressesSites a = adresses_sites();
  a.federation_admin = "http://admin.example";
  definir_adresses_sites(a);
  EXPECT_THROW(Publication("60000", "x"), ErreurEntreeSortie);
}

}  // namespace
}  // namespace common3::web::federation_site
