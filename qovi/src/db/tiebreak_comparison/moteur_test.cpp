/*
 * Checks how an engine's command line is built, split and filled in, and how each way a run can
 * end is reported. The text helpers are tested on tables of cases; the runs use shell scripts
 * written to a temporary folder, one of which sends back its arguments and working folder so that
 * the test sees exactly what the engine received.
 */
#include "tiebreak_comparison/moteur.h"

#include <gtest/gtest.h>

#include <fstream>

#include "fichier/test_outils.h"

namespace qovi::db::tiebreak_comparison {
namespace {

namespace fs = std::filesystem;

TEST(Moteur, CommandeParDefaut) {
  EXPECT_EQ(commande_par_defaut("C:\\eng\\engine.exe"),
            "\"C:\\eng\\engine.exe\" standings \"%1\" --tiebreakers %2 --json");
}

TEST(Moteur, MotsDeLaCommande) {
  // The quoted program path keeps its blank, runs of blanks produce no empty words, and an
  // explicit pair of quotes does produce one. A quoted part joins the letters it touches.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cas{
      {"\"/opt/mon moteur/m\" standings \"%1\" --tiebreakers %2 --json",
       {"/opt/mon moteur/m", "standings", "%1", "--tiebreakers", "%2", "--json"}},
      {"  a\tb  ", {"a", "b"}},
      {"a \"\" b", {"a", "", "b"}},
      {"x\"y z\"w", {"xy zw"}},
      {"", {}},
  };
  for (const auto& [ligne, mots] : cas) EXPECT_EQ(_mots_commande(ligne), mots) << ligne;
}

TEST(Moteur, PourMoteur) {
  struct Cas {
    std::optional<std::string> code;
    std::string format;
    std::optional<std::string> attendu;
  };
  // An unknown format such as "autre" behaves like "matchloom". FB/C1 is valid as a code but has
  // no engine identifier, and an empty code gives none even in the "fide" format, which otherwise
  // passes codes unchanged.
  const std::vector<Cas> cas{
      {"BH/C1", "fide", "BH/C1"},           {"BH/C1", "matchloom", "buchholz-cut1"},
      {"BH/C1", "autre", "buchholz-cut1"},  {"FB/C1", "matchloom", std::nullopt},
      {std::nullopt, "fide", std::nullopt}, {std::nullopt, "matchloom", std::nullopt},
      {"", "fide", std::nullopt},
  };
  for (const auto& c : cas)
    EXPECT_EQ(pour_moteur(c.code, c.format), c.attendu) << c.code.value_or("-") << c.format;
}

TEST(Moteur, DebutDeTexteAuCaractereEntier) {
  EXPECT_EQ(_debut_texte("abc", 5), "abc");
  // Each letter takes two bytes, so cutting by bytes would return only the first one.
  EXPECT_EQ(_debut_texte("éèà", 2), "éè");
  EXPECT_EQ(_debut_texte(std::string(2000, 'x'), 500).size(), 500u);
}

// Engines written as small scripts in a private folder.
class Lancer : public ::testing::Test {
 protected:
  test::DossierTemporaire d;
  std::string trf = (d / "out" / "open_C05.trf").string();
  // Only the folder has to exist, since it becomes the engine's working folder. The TRF file
  // itself is never written: these scripts receive its path without opening it.
  void SetUp() override { fs::create_directories(d / "out"); }
  std::string script(const std::string& nom, const std::string& corps) {
    const auto chemin = d / nom;
    std::ofstream(chemin) << "#!/bin/sh\n" << corps << "\n";
    // Without the execute permission the program could not be started, as no shell is there to
    // interpret it.
    fs::permissions(chemin, fs::perms::owner_all);
    return chemin.string();
  }
  // Replies with its arguments and working folder as JSON.
  std::string echo() {
    // The shell prints a missing argument as an empty string, so the array holds five entries
    // however few were passed.
    return script(
        "echo.sh",
        "printf '{\"argv\":[\"%s\",\"%s\",\"%s\",\"%s\",\"%s\"],\"pwd\":\"%s\"}' \"$1\" \"$2\" \"$3\" "
        "\"$4\" \"$5\" \"$(pwd)\"");
  }
};

TEST_F(Lancer, LigneRemplieSansCoquille) {
  const auto r = _lancer(commande_par_defaut(echo()), trf, {"buchholz-cut1", "sonneborn-berger"});
  ASSERT_TRUE(r.reponse) << r.erreur.value_or("");
  // The identifiers arrive as one argument joined by a comma, and the quotes around the path are
  // gone.
  EXPECT_EQ((*r.reponse)["argv"], nlohmann::json::array({"standings", trf, "--tiebreakers",
                                                         "buchholz-cut1,sonneborn-berger", "--json"}));
  EXPECT_EQ((*r.reponse)["pwd"], (d / "out").string());
}

TEST_F(Lancer, ListeVideDemandeLeBuchholz) {
  // An empty list still sends a tie-break, named in the format in use: "buchholz" for the engine's
  // own identifiers, "BH" for FIDE codes.
  EXPECT_EQ((*_lancer(commande_par_defaut(echo()), trf, {}).reponse)["argv"][3], "buchholz");
  EXPECT_EQ((*_lancer(commande_par_defaut(echo()), trf, {}, "m", "fide").reponse)["argv"][3], "BH");
}

TEST_F(Lancer, ModeleSansPourcentages) {
  const auto r = _lancer("\"" + echo() + "\" a b", trf, {"x"});
  // Without %1 and %2 neither the path nor the list is passed: the last three entries are missing
  // arguments, not empty ones.
  EXPECT_EQ((*r.reponse)["argv"], nlohmann::json::array({"a", "b", "", "", ""}));
}

TEST_F(Lancer, UnNomAvecUnPointVirguleResteUnMot) {
  // A shell would run what follows ";"; here it stays part of the file name.
  const auto r = _lancer(commande_par_defaut(echo()), (d / "out" / "a;touch pris.trf").string(), {"x"});
  EXPECT_EQ((*r.reponse)["argv"][1], (d / "out" / "a;touch pris.trf").string());
  EXPECT_FALSE(fs::exists(d / "out" / "pris.trf"));
}

TEST_F(Lancer, EchecDuMoteurDonneSonTexte) {
  struct Cas {
    std::string corps;
    std::string attendu;
  };
  // The first script writes only to standard output, which is then used. The second writes to
  // both, and the error output wins, trimmed of its blanks.
  const std::vector<Cas> cas{
      {"echo oops; exit 3", "moteur (code 3) : oops"},
      {"echo sortie; echo '  erreur  ' >&2; exit 2", "moteur (code 2) : erreur"},
  };
  for (const auto& c : cas) {
    const auto r = _lancer("\"" + script("e.sh", c.corps) + "\"", trf, {}, "moteur");
    // A failing exit code returns a text and no reply, and does not throw.
    EXPECT_FALSE(r.reponse);
    EXPECT_EQ(r.erreur, c.attendu);
  }
}

TEST_F(Lancer, TexteDErreurCoupeAuCaractereEntier) {
  // 2000 characters of two bytes each: 500 whole characters are kept, never half of one.
  const auto r = _lancer(
      "\"" + script("long.sh", "i=0; while [ $i -lt 2000 ]; do printf 'é'; i=$((i+1)); done; exit 1") + "\"",
      trf, {}, "m");
  ASSERT_TRUE(r.erreur);
  EXPECT_EQ(
      *r.erreur, "m (code 1) : " + [] {
        // Built by repetition, because a length check in bytes would not show whether the cut fell
        // between two characters.
        std::string s;
        for (int i = 0; i < 500; ++i) s += "é";
        return s;
      }());
}

TEST_F(Lancer, ErreursDeLancement) {
  try {
    _lancer("\"/nulle/part/moteur\" \"%1\"", trf, {});
    ADD_FAILURE();
  } catch (const ComparaisonError& e) {
    // The message shows the command with the path filled in and its quotes kept, as the arbiter
    // would type it.
    EXPECT_EQ(std::string(e.what()), "Programme introuvable :\n\"/nulle/part/moteur\" \"" + trf + "\"");
  }
  try {
    // The script exits with 0, so this failure comes from reading the reply and not from the exit
    // code.
    _lancer("\"" + script("bavard.sh", "echo pas du JSON") + "\"", trf, {}, "m");
    ADD_FAILURE();
  } catch (const ComparaisonError& e) {
    EXPECT_STREQ(e.what(), "m : réponse illisible (JSON attendu)");
  }
  try {
    // One second allowed against a sleep of thirty: the run has to be cut short for the test to go
    // on.
    _lancer("\"" + script("lent.sh", "sleep 30") + "\"", trf, {}, "m", "matchloom", std::chrono::seconds(1));
    ADD_FAILURE();
  } catch (const ComparaisonError& e) {
    // Only the engine's name is checked, as the rest comes from the process layer's own
    // description.
    EXPECT_EQ(std::string(e.what()).rfind("m : ", 0), 0u) << e.what();
  }
}

}  // namespace
}  // namespace qovi::db::tiebreak_comparison
