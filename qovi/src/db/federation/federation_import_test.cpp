/*
 * Exercises file naming, downloading, the history and the final conversion. Downloads go to a fake
 * site owned by the fixture, whose address url_tournoi then yields. The history and conversion
 * tests share a temporary folder, created before and deleted after each test, in which avec()
 * writes the config.json that Preferences reads.
 */
#include "federation/federation_import.h"

#include <gtest/gtest.h>

#include <fstream>

#include "fichier/stockage/acces.h"
#include "web/reseau/erreurs.h"
#include "web/testdata/faux_site.h"
#include "xni/fichier.h"

namespace qovi::db::federation {
namespace {

namespace fs = std::filesystem;
using common3::web::ErreurHttp;
using common3::web::ErreurValeur;

TEST(NomFichier, Cas) {
  // Covers inner and outer forbidden characters, runs of them, and a name that vanishes entirely.
  // A tab is neither replaced nor trimmed, so the last name comes through unchanged.
  const std::vector<std::pair<const char*, const char*>> cas = {{"OpenEte", "60000_OpenEte.dade"},
                                                                {"Open: Eté?", "60000_Open_ Eté.dade"},
                                                                {"a<>b", "60000_a_b.dade"},
                                                                {"  ..Open..  ", "60000_Open.dade"},
                                                                {"<>|", "60000_.dade"},
                                                                {"Rapide 1/2", "60000_Rapide 1_2.dade"},
                                                                {"\tx\t", "60000_\tx\t.dade"}};
  for (const auto& [nom, attendu] : cas) EXPECT_EQ(nom_fichier("60000", nom), attendu) << nom;
}

class Telechargement : public ::testing::Test {
 protected:
  common3::web::essai::FauxSite site_;
};

TEST_F(Telechargement, AdresseEtContenu) {
  EXPECT_EQ(url_tournoi("60000"), site_.url("/pub/tournois/Id/60000/60000.dade"));
  std::string contenu = telecharger_tournoi("60000");
  EXPECT_EQ(contenu.substr(4, 15), "Standard Jet DB");
}

TEST_F(Telechargement, Echecs) {
  // A try block rather than EXPECT_THROW, since both the message and the nested cause are
  // examined.
  try {
    telecharger_tournoi("60404");
    ADD_FAILURE();
  } catch (const ErreurValeur& e) {
    EXPECT_EQ(std::string(e.what()),
              "Tournoi n° 60404 introuvable sur le site fédéral.\n" + url_tournoi("60404"));
    try {
      std::rethrow_if_nested(e);
      ADD_FAILURE() << "no cause kept";
    } catch (const ErreurHttp& cause) {
      EXPECT_EQ(cause.code(), 404);
    }
  }
  try {
    // This address does answer, but with content lacking the Jet signature, so the failure comes
    // from the header check and not from HTTP.
    telecharger_tournoi("60001");
    ADD_FAILURE();
  } catch (const ErreurValeur& e) {
    EXPECT_EQ(std::string(e.what()), "Le fichier reçu n'est pas un tournoi Dade.\n" + url_tournoi("60001"));
  }
  try {
    // A status other than 404 must arrive as the original ErreurHttp, not reworded.
    telecharger_tournoi("60500");
    ADD_FAILURE();
  } catch (const ErreurHttp& e) {
    EXPECT_EQ(e.code(), 500);
  }
}

class Historiques : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    dossier_ = fs::temp_directory_path() / ("qovi-historique-" + std::to_string(::getpid()));
    fs::create_directories(dossier_);
  }
  void TearDown() override { fs::remove_all(dossier_); }
  Preferences avec(const std::string& json) {
    // The unnamed stream is destroyed at the end of this statement, so the text is on file before
    // Preferences reads it.
    std::ofstream(dossier_ / "config.json") << json;
    return Preferences(dossier_ / "config.json");
  }
  fs::path dossier_;
};

TEST_F(Historiques, LectureTolerante) {
  EXPECT_TRUE(historique(avec("{}")).empty());
  EXPECT_TRUE(historique(avec(R"({"federation_import": null})")).empty());
  EXPECT_TRUE(historique(avec("pas du json")).empty());
  // Of these five entries two survive: the number 60000 is turned into text, and so is the name 5.
  // "12a" is not all digits, one array has three elements, and "60001" is no array.
  EXPECT_EQ(historique(avec(R"({"federation_import": [[60000, "Open"], ["12a", "X"], ["1", "a", "b"], "60001",
                                                       ["60002", 5]]})")),
            (Historique{{"60000", "Open"}, {"60002", "5"}}));
}

TEST_F(Historiques, MemoriserEnTeteSansDoublonAuPlusVingt) {
  Preferences config = avec(R"({"autre": 1})");
  for (int i = 1; i <= 20; ++i) memoriser(config, std::to_string(i), "T" + std::to_string(i));
  // The loop leaves 20 at the head and 1 at the tail. Number 5 is already listed, so it moves to
  // the front under its new name and nothing falls out.
  memoriser(config, "5", "Nouveau nom");
  // Read through a new object, to prove that memoriser saved to disk.
  Historique h = historique(Preferences(dossier_ / "config.json"));
  ASSERT_EQ(h.size(), 20u);
  EXPECT_EQ(h.front(), std::make_pair(std::string("5"), std::string("Nouveau nom")));
  EXPECT_EQ(h.back().first, "1");
  // A number not yet listed makes 21 candidates, so 1 is dropped and 2 becomes the last.
  memoriser(config, "99", "Neuf");
  h = historique(config);
  EXPECT_EQ(h.size(), 20u);
  EXPECT_EQ(h.back().first, "2") << "the oldest fell out";
  // Saving the history must keep keys that it does not own.
  EXPECT_EQ(Preferences(dossier_ / "config.json").get("autre"), 1);
}

TEST_F(Historiques, EnregistrementConvertiOuCibleIntacte) {
  fs::path cible = dossier_ / "60000_Open.dade";
  std::ofstream(cible) << "ancien";
  // Only a Jet header: the converter refuses it and the target stays as it was.
  EXPECT_THROW(
      enregistrer_tournoi(std::string("\0\1\0\0Standard Jet DB", 19) + std::string(4096, '\0'), cible),
      std::runtime_error);
  EXPECT_EQ(common3::xni::lire_octets(cible.string()), "ancien");
  // The target is the only entry left: the failed import removed its provisional file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dossier_), fs::directory_iterator()), 1);

  std::string vrai = common3::xni::lire_octets(REPO_ROOT "/qovi/testdata/access/DateTestDatabase.mdb");
  enregistrer_tournoi(vrai, cible);
  // The input was an Access base, so finding SQLite shows that the converted file, not the raw
  // bytes, replaced the old target.
  EXPECT_EQ(format_fichier(cible), FormatFichier::Sqlite);
}

}  // namespace
}  // namespace qovi::db::federation
