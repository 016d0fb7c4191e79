// A tournament file sent to a stand-in of the federation's administration site,
// and the record of it.
#include "publication/envoi/envoi_ffe.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "fichier/test_outils.h"
#include "fichier/tournoi.h"
#include "outils/options_enfant.h"
#include "publication/envoi/faux_site_federal.h"
#include "web/federation/envois.h"

namespace qovi::db::publication {
namespace {

namespace fs = std::filesystem;
namespace federation_uploads = common3::web::federation_uploads;

// A file that cannot be opened reads as an empty string, not as an error.
std::string octets(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Each test has its own tournament and temporary folder, while the site and its folder of received
// files are shared by the suite.
class EnvoiFederal : public ::testing::Test {
 protected:
  qovi::db::test::DossierTemporaire dossier;
  fs::path temporaire = dossier / "tmp";
  fs::path chemin = dossier / "Open.dade";
  // One site for the whole suite: starting it costs more than the sends.
  static inline std::unique_ptr<qovi::db::test::DossierTemporaire> dossier_site;
  static inline std::unique_ptr<test::FauxSiteFederal> site;
  static void SetUpTestSuite() {
    dossier_site = std::make_unique<qovi::db::test::DossierTemporaire>();
    // Each account is a number and its password. The first is the one the successful sends use;
    // the second makes the site fail even though the password matches, as Refus expects.
    site = std::make_unique<test::FauxSiteFederal>(dossier_site->chemin(),
                                                   std::vector<std::string>{"12345:bon", "555:muet"});
  }
  static void TearDownTestSuite() {
    // The site goes first: its destructor restores the client's addresses and stops the child
    // process, which works inside the folder removed next.
    site.reset();
    dossier_site.reset();
  }

  void SetUp() override {
    // TMPDIR points to a folder of the test's own, so a temporary copy left behind would be seen
    // there by the is_empty checks.
    fs::create_directories(temporaire);
    ::setenv("TMPDIR", temporaire.c_str(), 1);
    // This password and the address below are the private texts later searched for in the bytes
    // the site received.
    creer_tournoi(chemin, {{"FTPPassword", "hunter2hunter2"}});
    Tournoi t(chemin);
    t.ajouter_joueur({{"Nom", std::string("A")}, {"Adresse", std::string("12 rue des Lilas")}});
  }
  void TearDown() override { ::unsetenv("TMPDIR"); }
};

TEST_F(EnvoiFederal, CopieSansDonneesPriveesEnvoyeeEtNotee) {
  // The cleaning option is left out and the tournament has no stored settings, so this also covers
  // the default, which is on.
  auto envoi = publier_tournoi_ffe(chemin, "12345", "bon", true, "qovi");
  EXPECT_TRUE(envoi.nettoyer);
  EXPECT_TRUE(envoi.note);
  EXPECT_EQ(envoi.pub.nom(), "Open 12345");
  EXPECT_EQ(envoi.pub.affiche(), true);
  const std::string recu = octets(site->recus / "Open.dade");
  // Needed before the two searches: in an empty string they would find nothing and pass for the
  // wrong reason.
  ASSERT_FALSE(recu.empty());
  EXPECT_EQ(recu.find("12 rue des Lilas"), std::string::npos);
  EXPECT_EQ(recu.find("hunter2hunter2"), std::string::npos);
  // The signature noted after the upload still matches the file.
  EXPECT_FALSE(federation_uploads::modifie(chemin));
  EXPECT_TRUE(fs::is_empty(temporaire));
}

// With cleaning refused and the manual tie-break off by default, the site must get the file byte
// for byte.
TEST_F(EnvoiFederal, FichierTelQuel) {
  auto envoi = publier_tournoi_ffe(chemin, "12345", "bon", std::nullopt, "qovi", false);
  EXPECT_FALSE(envoi.nettoyer);
  EXPECT_EQ(octets(site->recus / "Open.dade"), octets(chemin));
}

// A wrong password and a failing site give different exceptions, and both leave before the send is
// noted.
TEST_F(EnvoiFederal, Refus) {
  EXPECT_THROW(publier_tournoi_ffe(chemin, "12345", "mauvais", true, "qovi"),
               common3::web::federation_site::ConnexionRefusee);
  EXPECT_THROW(publier_tournoi_ffe(chemin, "555", "muet", true, "qovi"), common3::web::ErreurEntreeSortie);
  EXPECT_TRUE(federation_uploads::modifie(chemin));  // nothing recorded
  // The temporary copy is removed when the upload throws too.
  EXPECT_TRUE(fs::is_empty(temporaire));
}

TEST_F(EnvoiFederal, EnvoiNonNote) {
  // A plain file takes the name of the folder the record needs, so noting fails while the upload
  // itself works.
  std::ofstream(dossier / "out") << "un fichier à la place du dossier";
  auto envoi = publier_tournoi_ffe(chemin, "12345", "bon", true, "qovi");
  EXPECT_FALSE(envoi.note);
  EXPECT_TRUE(fs::exists(site->recus / "Open.dade"));
}

}  // namespace
}  // namespace qovi::db::publication

// This program stands for the desktop manager when the tests start children of
// it.
int main(int argc, char** argv) {
  // Comes before GoogleTest reads the arguments. A returned code means this process was started as
  // a child and has done its work, so no test may run in it.
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
