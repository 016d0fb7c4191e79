// The command lines: what starts the server and what is refused with the usage text.
#include "sans_fenetre/ligne_commande.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace qw {
namespace {

// Puts a program name in front, because the reader skips argv[0]; the tests then list only the
// real arguments.
std::optional<LigneCommande> lire(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "qoviweb");
  return lire_ligne_commande(static_cast<int>(arguments.size()), arguments.data());
}

TEST(LigneCommande, LitLesOptionsDuModeSansFenetre) {
  // Port 0 is the lowest value accepted and stays distinct from no port at all, which the second
  // half checks as nullopt.
  const auto options = lire({"--sans-fenetre", "--evenement", "ev.xni", "--port", "0", "--adresse",
                             "127.0.0.1", "--periode", "0.4"});
  ASSERT_TRUE(options);
  EXPECT_EQ(options->evenement, "ev.xni");
  EXPECT_EQ(options->port, 0);
  EXPECT_EQ(options->adresse, "127.0.0.1");
  EXPECT_DOUBLE_EQ(options->periode, 0.4);

  // The flag comes last here, to show that its place doesn't matter, and the options left out keep
  // their defaults.
  const auto defauts = lire({"--evenement", "ev.xni", "--sans-fenetre"});
  ASSERT_TRUE(defauts);
  EXPECT_EQ(defauts->port, std::nullopt);
  EXPECT_EQ(defauts->adresse, "");
  EXPECT_DOUBLE_EQ(defauts->periode, groupe::PERIODE);
}

TEST(LigneCommande, RefuseLesLignesQuiNeLeSontPas) {
  // Apart from the incomplete lines, each list adds one bad argument to a valid start. 65536 and
  // 3601 sit just past the upper limits, -1 and 0 at or below the lower ones; "80x" has a number
  // followed by a stray letter, and "nan" parses as a double but fits no range.
  const std::vector<std::vector<const char*>> refusees = {
      {},
      {"--evenement", "ev.xni"},  // the window is not there yet
      {"--sans-fenetre"},
      {"--sans-fenetre", "--evenement"},
      {"--sans-fenetre", "--evenement", "ev.xni", "--inconnue", "1"},
      {"--sans-fenetre", "--evenement", "ev.xni", "--port", "65536"},
      {"--sans-fenetre", "--evenement", "ev.xni", "--port", "-1"},
      {"--sans-fenetre", "--evenement", "ev.xni", "--port", "80x"},
      {"--sans-fenetre", "--evenement", "ev.xni", "--port", ""},
      {"--sans-fenetre", "--evenement", "ev.xni", "--adresse", "pas une adresse"},
      {"--sans-fenetre", "--evenement", "ev.xni", "--adresse", "127.0.0.1:80"},
      {"--sans-fenetre", "--evenement", "ev.xni", "--periode", "0"},
      {"--sans-fenetre", "--evenement", "ev.xni", "--periode", "3601"},
      {"--sans-fenetre", "--evenement", "ev.xni", "--periode", "nan"},
      {"--sans-fenetre", "--evenement", "ev.xni", "--periode"},
  };
  for (const auto& arguments : refusees) {
    // Joined only for the failure message, so that it shows which list was wrongly accepted.
    std::string ligne;
    for (const auto* a : arguments) ligne += std::string(a) + " ";
    EXPECT_FALSE(lire(arguments)) << ligne;
  }
}

// A value of an option is never an event to open: the options of the headless mode are refused, saying so.
TEST(LigneFenetre, LitLesFichiersEtRefuseLesOptionsQuElleNePrendPas) {
  const auto lire_fenetre = [](std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "qoviweb");
    return lire_ligne_fenetre(static_cast<int>(arguments.size()), arguments.data());
  };
  // "salle" is consumed as the value of --xni, leaving one event.
  EXPECT_EQ(lire_fenetre({"--xni", "salle", "ev.xni"}), std::vector<std::string>{"ev.xni"});
  // A window opened with no file is valid: the result is an empty list, not an exception.
  EXPECT_EQ(lire_fenetre({}), std::vector<std::string>{});
  // Reading stops at the first argument refused, so the message names that one: --adresse in the
  // first row, before --xni is reached. In the second, the file already collected doesn't prevent
  // the refusal.
  const std::vector<std::pair<std::vector<const char*>, std::string>> refusees = {
      {{"--adresse", "127.0.0.82", "--xni", "salle"},
       "l'option --adresse ne sert que sans fenêtre (--sans-fenetre)"},
      {{"ev.xni", "--port", "8080"}, "l'option --port ne sert que sans fenêtre (--sans-fenetre)"},
      {{"--evenement", "ev.xni"}, "l'option --evenement ne sert que sans fenêtre (--sans-fenetre)"},
      {{"--periode", "1"}, "l'option --periode ne sert que sans fenêtre (--sans-fenetre)"},
      {{"--verbeux", "ev.xni"}, "option inconnue : --verbeux"},
      {{"ev.xni", "--xni"}, "l'option --xni attend un fichier ou un dossier"},
  };
  for (const auto& [arguments, message] : refusees) {
    try {
      lire_fenetre(arguments);
      // Reached only if nothing was thrown; it records the failure and lets the remaining rows
      // run.
      ADD_FAILURE() << message;
    } catch (const std::invalid_argument& e) {
      // message is a std::string, so the texts are compared, not the pointers.
      EXPECT_EQ(e.what(), message);
    }
  }
}

}  // namespace
}  // namespace qw
