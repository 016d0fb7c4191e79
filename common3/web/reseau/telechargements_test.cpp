#include "web/reseau/telechargements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "web/testdata/faux_site.h"

namespace common3::web {
namespace {

namespace fs = std::filesystem;

class Telechargements : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { site_ = std::make_unique<essai::FauxSite>(); }
  static void TearDownTestSuite() { site_.reset(); }
  void SetUp() override {
    dossier_ = fs::temp_directory_path() / ("qovi-telechargement-" + std::to_string(::getpid()));
    fs::remove_all(dossier_);
  }
  void TearDown() override { fs::remove_all(dossier_); }

  static std::string contenu(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
  }

  static std::unique_ptr<essai::FauxSite> site_;
  fs::path dossier_;
};
std::unique_ptr<essai::FauxSite> Telechargements::site_;

TEST_F(Telechargements, FichierCompletAvecProgressionApresChaqueBloc) {
  fs::path cible = dossier_ / "sous" / "base.zip";
  std::vector<std::pair<std::int64_t, std::int64_t>> appels;
  auto progression = [&](std::int64_t fait, std::int64_t total) {
    appels.emplace_back(fait, total);
    return true;
  };
  EXPECT_EQ(telecharger(site_->url("/fichier?taille=600000"), cible, progression), cible);
  EXPECT_EQ(fs::file_size(cible), 600000u);
  EXPECT_EQ(contenu(cible)[300], static_cast<char>(300 % 251));
  ASSERT_FALSE(appels.empty());
  EXPECT_EQ(appels.back(), std::make_pair(std::int64_t{600000}, std::int64_t{600000}));
  for (auto [fait, total] : appels) EXPECT_GE(fait, 1);
  EXPECT_FALSE(fs::exists(fs::path(cible) += ".part"));
}

TEST_F(Telechargements, SansTailleAnnonceeToutEstGarde) {
  fs::path cible = dossier_ / "x.bin";
  std::int64_t dernier_total = -1;
  telecharger(site_->url("/sans_taille?taille=3000"), cible, [&](std::int64_t, std::int64_t total) {
    dernier_total = total;
    return true;
  });
  EXPECT_EQ(dernier_total, 0);
  EXPECT_EQ(fs::file_size(cible), 3000u);
}

TEST_F(Telechargements, CorpsVideSansProgression) {
  fs::path cible = dossier_ / "vide.bin";
  bool appele = false;
  telecharger(site_->url("/fichier?taille=0"), cible,
              [&](std::int64_t, std::int64_t) { return appele = true; });
  EXPECT_FALSE(appele);
  EXPECT_TRUE(fs::exists(cible));
  EXPECT_EQ(fs::file_size(cible), 0u);
}

TEST_F(Telechargements, EchecsLaissentLaCibleIntacte) {
  fs::create_directories(dossier_);
  fs::path cible = dossier_ / "garde.bin";
  std::ofstream(cible) << "ancien";
  std::ofstream(fs::path(cible) += ".part") << "reste d'un essai";

  try {
    telecharger(site_->url("/coupe?annonce=2048&envoye=1000"), cible);
    ADD_FAILURE() << "coupure non vue";
  } catch (const ErreurEntreeSortie& e) {
    EXPECT_STREQ(e.what(), "Téléchargement incomplet (1000 octets sur 2048)");
  }
  try {
    telecharger(site_->url("/statut?code=404"), cible);
    ADD_FAILURE() << "404 non vu";
  } catch (const ErreurHttp& e) {
    EXPECT_EQ(e.code(), 404);
  }
  EXPECT_ANY_THROW(telecharger(site_->url("/taille_illisible"), cible));  // libcurl refuses it first
  // Stopped after the last block all the same: nothing replaced.
  EXPECT_THROW(
      telecharger(site_->url("/fichier?taille=10"), cible, [](std::int64_t, std::int64_t) { return false; }),
      Interruption);
  EXPECT_EQ(contenu(cible), "ancien");
  EXPECT_FALSE(fs::exists(fs::path(cible) += ".part"));
}

TEST_F(Telechargements, CibleSansDossierDansLeDossierCourant) {
  fs::create_directories(dossier_);
  auto ancien = fs::current_path();
  fs::current_path(dossier_);
  telecharger(site_->url("/fichier?taille=5"), "seul.bin");
  fs::current_path(ancien);
  EXPECT_EQ(fs::file_size(dossier_ / "seul.bin"), 5u);
}

TEST_F(Telechargements, LireEnvoieLesEntetesDemandes) {
  auto echo = nlohmann::json::parse(lire(site_->url("/echo"), DELAI, {{"User-Agent", "brisquel_qovi/1"}}));
  EXPECT_EQ(echo["entetes"]["user-agent"], "brisquel_qovi/1");
  EXPECT_EQ(echo["methode"], "GET");
}

TEST_F(Telechargements, RedirectionSuivie) {
  EXPECT_EQ(lire(site_->url("/redirige?vers=/fichier%3Ftaille%3D7")).size(), 7u);
}

TEST_F(Telechargements, LirePageSelonLeCharsetAnnonce) {
  // Latin-1 announced: read as Latin-1 whatever the caller's default.
  EXPECT_EQ(lire_page(site_->url("/page?encodage=latin-1&charset=ISO-8859-1"), DELAI, "utf-8"), "café");
  EXPECT_EQ(lire_page(site_->url("/page?encodage=latin-1"), DELAI, "iso-8859-1"), "café");
  // Invalid UTF-8 without a charset: replacement characters.
  EXPECT_EQ(lire_page(site_->url("/page?texte=a&hex=ff62")),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_THROW(lire_page(site_->url("/page?charset=klingon")), EncodageInconnu);
}

TEST_F(Telechargements, InfosDistantes) {
  auto infos = infos_distantes(site_->url("/infos?taille=1234&date=Wed,%2021%20Oct%202015%2007:28:00%20GMT"));
  ASSERT_TRUE(infos);
  EXPECT_EQ(infos->taille, 1234);
  EXPECT_DOUBLE_EQ(infos->date, 1445412480.0);
  auto sans_taille = infos_distantes(site_->url("/infos?date=Wed,%2021%20Oct%202015%2007:28:00%20GMT"));
  ASSERT_TRUE(sans_taille);
  EXPECT_EQ(sans_taille->taille, 0);
  EXPECT_FALSE(infos_distantes(site_->url("/infos?taille=5")));
  EXPECT_FALSE(infos_distantes(site_->url("/statut?code=405")));
  EXPECT_FALSE(infos_distantes("http://127.0.0.1:1/rien"));
}

TEST_F(Telechargements, DelaiDAttenteDepasse) {
  try {
    lire(site_->url("/lent?secondes=4"), 1);
    ADD_FAILURE() << "délai non vu";
  } catch (const ErreurEntreeSortie& e) {
    EXPECT_NE(std::string(e.what()).find("Délai dépassé"), std::string::npos) << e.what();
  }
}

TEST_F(Telechargements, SeulsHttpEtHttpsSontLus) {
  for (const char* adresse : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://h/"})
    EXPECT_THROW(lire(adresse), ErreurEntreeSortie) << adresse;
}

TEST_F(Telechargements, LesReponsesSontPlafonnees) {
  Requete r{"GET", site_->url("/fichier?taille=5000"), {}, std::nullopt, DELAI, 1000};
  EXPECT_THROW(ClientHttp().envoyer(r), ErreurEntreeSortie);
}

TEST(AdresseAffichable, SansIdentifiants) {
  EXPECT_EQ(adresse_affichable("https://moi:secret@h.example/a?b=1"), "https://h.example/a?b=1");
  EXPECT_EQ(adresse_affichable("https://h.example/x@y"), "https://h.example/x@y");
  EXPECT_EQ(texte_pour_journal("a\r\nb\x1b"), "a  b ");
}

}  // namespace
}  // namespace common3::web
