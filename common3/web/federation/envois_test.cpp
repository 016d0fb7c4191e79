#include "web/federation/envois.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "web/reseau/erreurs.h"
#include "xni/fichier.h"

namespace common3::web::federation_uploads {
namespace {

namespace fs = std::filesystem;

class Envois : public ::testing::Test {
 protected:
  void SetUp() override {
    dossier_ = fs::temp_directory_path() / ("qovi-envois-" + std::to_string(::getpid()));
    fs::remove_all(dossier_);
    fs::create_directories(dossier_ / "autre");
    tournoi_ = dossier_ / "Open.dade";
    std::ofstream(tournoi_) << "tournoi";
  }
  void TearDown() override { fs::remove_all(dossier_); }
  std::string record() const { return xni::lire_octets((dossier_ / "out" / "publication.json").string()); }

  fs::path dossier_, tournoi_;
};

TEST_F(Envois, NoteEtDetecteLesChangements) {
  EXPECT_FALSE(dernier_envoi(tournoi_));
  EXPECT_TRUE(modifie(tournoi_));
  auto sig = signature(tournoi_);
  ASSERT_TRUE(sig);
  EXPECT_GT((*sig)[0], std::int64_t{1} << 53);
  noter_envoi(tournoi_, sig, "qoviweb");
  EXPECT_FALSE(modifie(tournoi_));
  EXPECT_TRUE(dernier_envoi(dossier_ / "OPEN.DADE")) << "names differing by case share one record";
  auto envoi = dernier_envoi(tournoi_);
  ASSERT_TRUE(envoi);
  EXPECT_EQ((*envoi)["par"], "qoviweb");
  EXPECT_EQ((*envoi)["envoi"].get<std::string>().size(), 19u);
  // A new time alone is a change.
  fs::last_write_time(tournoi_, fs::last_write_time(tournoi_) + std::chrono::seconds(1));
  EXPECT_TRUE(modifie(tournoi_));
  // Another folder has its own record.
  EXPECT_TRUE(modifie(dossier_ / "autre" / "Open.dade"));
}

TEST_F(Envois, FormatDuFichier) {
  noter_envoi(tournoi_, SignatureEnvoi{1765000000123456789, 7}, "qovi");
  std::string texte = record();
  EXPECT_EQ(texte.substr(0, 12), "{\r\n \"ffe\": {");
  EXPECT_NE(texte.find("1765000000123456789"), std::string::npos);
  EXPECT_NE(texte.back(), '\n');
  EXPECT_EQ(texte.find("\n\""), std::string::npos);
}

TEST_F(Envois, AutresEntreesGardeesFichierIllisibleRemplace) {
  fs::create_directories(dossier_ / "out");
  std::ofstream(dossier_ / "out" / "publication.json")
      << R"({"autre": [1], "ffe": {"b.dade": {"signature": null}}})";
  noter_envoi(tournoi_, std::nullopt, "qovi");
  auto etat = nlohmann::ordered_json::parse(record());
  EXPECT_EQ(etat["autre"], nlohmann::ordered_json::array({1}));
  std::vector<std::string> cles;
  for (auto& [cle, v] : etat["ffe"].items()) cles.push_back(cle);
  EXPECT_EQ(cles, (std::vector<std::string>{"b.dade", "open.dade"}));
  EXPECT_FALSE(dernier_envoi(tournoi_)) << "a null signature counts as no record";
  EXPECT_TRUE(modifie(tournoi_));

  std::ofstream(dossier_ / "out" / "publication.json") << "{ pas du json";
  EXPECT_FALSE(dernier_envoi(tournoi_));
  noter_envoi(tournoi_, signature(tournoi_), "qovi");
  EXPECT_EQ(nlohmann::ordered_json::parse(record())["ffe"].size(), 1u);
}

TEST_F(Envois, EchecDEcritureSignale) {
  std::ofstream(dossier_ / "out") << "un fichier, pas un dossier";
  EXPECT_THROW(noter_envoi(tournoi_, signature(tournoi_), "qovi"), ErreurEntreeSortie);
}

}  // namespace
}  // namespace common3::web::federation_uploads
