// The file sent to the federation site, made from a real tournament file by real child processes:
// this test program answers the child options as the programs do.
#include "publication/envoi/copie_envoi.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "fichier/test_outils.h"
#include "fichier/tournoi.h"
#include "outils/options_enfant.h"
#include "publication/parametres/parametres_publication.h"

namespace qovi::db::publication {
namespace {

namespace fs = std::filesystem;

// The raw bytes also show text left in unused parts of a database file, which reading its tables
// would miss.
std::string octets(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// TMPDIR points into the test's own folder, so an empty `temporaire` proves that no copy was left
// behind. The member `dossier` must stay declared first, since the two paths after it are built
// from it.
class Envoi : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  fs::path temporaire = dossier / "tmp";
  fs::path chemin = dossier / "Open.dade";
  std::vector<int> r;

  void SetUp() override {
    fs::create_directories(temporaire);
    ::setenv("TMPDIR", temporaire.c_str(), 1);
    creer_tournoi(chemin, {{"NbrRondes", "3"}, {"FTPPassword", "hunter2hunter2"}, {"Dep1", "Solkoff"}});
    // This tournament is local, so the file is closed again before a test sends or copies it.
    Tournoi t(chemin);
    for (const char* nom : {"A", "B"})
      r.push_back(t.ajouter_joueur({{"Nom", std::string(nom)},
                                    {"Elo", std::int64_t{1500}},
                                    {"Adresse", std::string("12 rue des Lilas")}}));
  }
  void TearDown() override { ::unsetenv("TMPDIR"); }
  // With two players, one game and its result make round 1 complete, which the manual tie-break
  // needs.
  void jouer() {
    Tournoi t(chemin);
    t.apparier(1, r[0], r[1]);
    t.set_resultat(1, r[0], 3);
  }
};

// Two ways lead to the original: the first pass asks for the manual tie-break before any round is
// complete, and the second has a complete round but does not ask for it. No temporary folder may
// be made in either case.
TEST_F(Envoi, LeFichierLuiMeme) {
  for (bool jouee : {false, true}) {
    if (jouee) jouer();
    // Manual tie-break asked but no complete round yet: nothing to force.
    auto f = fichier_a_envoyer(chemin, false, !jouee);
    EXPECT_EQ(f.chemin(), chemin);
    EXPECT_FALSE(f.copie());
    EXPECT_TRUE(fs::is_empty(temporaire));
  }
}

// The content is that of the ordinary tournament file, which other tests send without refusal, so
// it is the name that marks the waiting file here.
TEST_F(Envoi, JamaisLeFichierDAttente) {
  const fs::path attente = dossier / "Open_inscriptions.dade";
  fs::copy_file(chemin, attente);
  EXPECT_THROW(
      {
        try {
          fichier_a_envoyer(attente, false, false);
        } catch (const std::invalid_argument& e) {
          EXPECT_STREQ(e.what(),
                       "Le fichier d'attente des inscriptions ne s'envoie pas : Open_inscriptions.dade");
          // The exception is thrown again so that the enclosing check sees its type as well; its
          // message was compared first and names the file without its folder.
          throw;
        }
      },
      std::invalid_argument);
}

// The inner block ends the life of the copy, so that its removal can be checked afterwards. The
// path of the folder is kept outside for that purpose.
TEST_F(Envoi, CopieSansDonneesPrivees) {
  fs::path dossier_copie;
  {
    auto f = fichier_a_envoyer(chemin);  // the tournament's own options: stripped, no manual tie-break
    ASSERT_TRUE(f.copie());
    EXPECT_EQ(f.chemin().filename(), "Open.dade");
    dossier_copie = f.chemin().parent_path();
    EXPECT_TRUE(dossier_copie.filename().string().starts_with("publication_"));
    // Full rights for the owner and none for the others, as mkdtemp sets them.
    EXPECT_EQ(fs::status(dossier_copie).permissions() & fs::perms::all, fs::perms::owner_all);
    const std::string b = octets(f.chemin());
    EXPECT_EQ(b.find("hunter2hunter2"), std::string::npos);
    EXPECT_EQ(b.find("12 rue des Lilas"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(dossier_copie));
  // The address is still in the original, so the stripping touched the copy alone.
  EXPECT_NE(octets(chemin).find("12 rue des Lilas"), std::string::npos);
}

TEST_F(Envoi, DepartageManuelDansUneCopie) {
  jouer();
  // This setting is stored with the tournament, so it is made before the bytes are recorded for
  // the comparison at the end.
  definir_departage_manuel(chemin, true);
  const std::string avant = octets(chemin);
  for (bool nettoyer : {false, true}) {
    auto f = fichier_a_envoyer(chemin, nettoyer);
    ASSERT_TRUE(f.copie());
    Tournoi copie(f.chemin(), true);
    // "Manuel" takes the first place and pushes Solkoff from Dep1 to Dep2. The winner is alone on
    // its points, so it gets the first value of its group, 1001. This holds with and without
    // stripping, while the password is blanked only with it.
    EXPECT_EQ(copie.info.at("Dep1"), "Manuel");
    EXPECT_EQ(copie.info.at("Dep2"), "Solkoff");
    EXPECT_EQ(entier(champ(copie.joueur(r[0])->fiche, "Fixe")), 1001);
    EXPECT_EQ(copie.info.at("FTPPassword"), nettoyer ? "" : "hunter2hunter2");
  }
  EXPECT_EQ(octets(chemin), avant);
  // Each copy goes at the end of its pass through the loop, so nothing remains here.
  EXPECT_TRUE(fs::is_empty(temporaire));
}

// A text file stands in place of a database, so the stripping fails after the folder was made. The
// folder must go all the same.
TEST_F(Envoi, EchecDeLEnfant) {
  fs::path faux = dossier / "faux.dade";
  std::ofstream(faux) << "pas une base";
  EXPECT_ANY_THROW(fichier_a_envoyer(faux, true, false));
  EXPECT_TRUE(fs::is_empty(temporaire));
}

}  // namespace
}  // namespace qovi::db::publication

// This program stands for the desktop manager when the tests start children of it.
int main(int argc, char** argv) {
  // Children are started from this same program, so the child option must be answered before the
  // tests run; otherwise a child would run the tests again instead of making its copy.
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
