/*
 * Builds a small folder tree on disk for the path tests and checks which raw URL paths
 * resoudre_dans turns into a file, which give null and which raise ErreurHttp. The content types
 * are checked on bare names, without any file.
 */
#include "serveur/http/statique.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace qw {
namespace fs = std::filesystem;
namespace {

class Statique : public ::testing::Test {
 protected:
  void SetUp() override {
    racine = fs::temp_directory_path() / ("qw_statique_" + std::to_string(::getpid()));
    fs::remove_all(racine);
    fs::create_directories(racine / "css" / "sous");
    std::ofstream(racine / "css" / "a.css") << "a";
    std::ofstream(racine / "css" / "sous" / "b.css") << "b";
    std::ofstream(racine / "secret.txt") << "s";
    // The link lies in css but its target does not: a check of the link's own path would accept
    // it, one of the resolved path does not.
    fs::create_symlink(racine / "secret.txt", racine / "css" / "lien.css");
  }
  void TearDown() override { fs::remove_all(racine); }
  fs::path racine;
};

TEST_F(Statique, FichiersDuDossierSeulement) {
  const auto css = racine / "css";
  EXPECT_EQ(resoudre_dans(css, "a.css"), fs::canonical(css / "a.css"));
  EXPECT_EQ(resoudre_dans(css, "sous/b.css"), fs::canonical(css / "sous" / "b.css"));
}

TEST_F(Statique, TentativesDeSortie) {
  const auto css = racine / "css";
  // "%2e%2e/secret.txt" decodes to "../secret.txt", so the check must follow the decoding.
  for (const std::string chemin : {"../secret.txt", "sous/../../secret.txt", "%2e%2e/secret.txt",
                                   "sous%2fb.css", "sous%5cb.css", "a.css%00", "a%zz", "sous\\b.css"})
    EXPECT_THROW(resoudre_dans(css, chemin), ErreurHttp) << chemin;
  // Nothing to serve, but no error either: null, without a throw.
  for (const std::string chemin : {"lien.css", "sous", "", "absent.css"})
    EXPECT_FALSE(resoudre_dans(css, chemin)) << chemin;
}

TEST(TypeContenu, Scripts) {
  EXPECT_EQ(type_contenu("a.js"), "text/javascript");
  EXPECT_EQ(type_contenu("a.MJS"), "text/javascript");
  EXPECT_EQ(type_contenu("a.html"), "text/html; charset=utf-8");
}

}  // namespace
}  // namespace qw
