// Absences requested at registration, applied through the entry module on a real tournament.
#include "registre/rapprochement/absences.h"

#include <gtest/gtest.h>

#include "registre/rapprochement/essai_evenement.h"
#include "saisie/saisies.h"

namespace qovi::db::registre {
namespace {

namespace fs = std::filesystem;
using Demandes = std::vector<std::pair<int, std::string>>;

// Separators are whatever lies between two requests, and text without a colon gives none. Leading
// zeros are dropped, a round may occur twice, and a number too long for an int is capped at
// 2147483647.
TEST(Absences, Lecture) {
  struct Cas {
    std::string texte;
    Demandes attendues;
  } cas[] = {
      {"", {}},
      {"R1:absent; R3:joker_demi", {{1, "absent"}, {3, "joker_demi"}}},
      {"r2 : ABSENT,3:absent", {{2, "absent"}, {3, "absent"}}},
      {"R1 absent", {}},
      {"R02:joker_1\nR2:retour", {{2, "joker_1"}, {2, "retour"}}},
      {"RR4:abandon", {{4, "abandon"}}},
      {"R99999999999999999999:absent", {{2147483647, "absent"}}},
  };
  for (const auto& c : cas) EXPECT_EQ(lire_absences(c.texte), c.attendues) << c.texte;
}

class AppliquerAbsences : public ::testing::Test, protected test::EssaiEvenement {};

// Five requests in one text, of which only the last is valid: it must still be applied after four
// refusals, each with its own message in the order of the text.
TEST_F(AppliquerAbsences, MessagesPourCeQuiNePassePas) {
  Tournoi t(a);
  const int ref = t.ajouter_joueur(carte("DUPONT", "Jean"));
  const int adv = t.ajouter_joueur(carte("MARTIN", "Paul"));
  // The pairing in round 2 is what makes "R2:absent" fail below.
  t.apparier(2, ref, adv);
  EXPECT_TRUE(appliquer_absences(t, ref, "").empty());
  const auto messages =
      appliquer_absences(t, ref, "R0:absent; R9:absent; R1:malade; R2:absent; R3:joker_demi");
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "R0 : le tournoi n'a que 7 rondes",
                          "R9 : le tournoi n'a que 7 rondes",
                          "R1 (malade) : Statut inconnu : malade",
                          "R2 (absent) : Le joueur est apparié dans cette ronde",
                      }));
  // `parties` is indexed by round number: round 3 took the half-point joker.
  EXPECT_EQ(t.joueur(ref)->parties[3].cl, "F");
  // The unknown status left round 1 as it was.
  EXPECT_EQ(t.joueur(ref)->parties[1].cl, "R");
}

// A failure of the journal is reported but does not undo the absence, so a message does not always
// mean that nothing was written.
TEST_F(AppliquerAbsences, JournalImpossibleSignale) {
  Tournoi t(a);
  const int ref = t.ajouter_joueur(carte("DUPONT", "Jean"));
  fs::create_directories(chemin_journal(a));  // the journal's place is taken by a folder
  const auto messages = appliquer_absences(t, ref, "R1:absent");
  ASSERT_EQ(messages.size(), 1u);
  // Only the start is compared, since the rest depends on the path and the system error.
  EXPECT_TRUE(messages[0].starts_with("R1 (absent) : Journal des saisies de ")) << messages[0];
  EXPECT_EQ(t.joueur(ref)->parties[1].cl, "F");  // the absence itself is written
}

}  // namespace
}  // namespace qovi::db::registre
