#include "serveur/api/connexions_arbitre.h"

#include <gtest/gtest.h>

#include "acces/acces.h"

namespace qw {
namespace {

using namespace std::chrono_literals;

TEST(ConnexionsArbitre, UneSeuleEnCoursParAdresse) {
  ConnexionsArbitre c;
  const auto t = ConnexionsArbitre::Horloge::now();
  c.commencer("10.0.0.1", "x", t);
  EXPECT_THROW(c.commencer("10.0.0.1", "y", t), Refus);
  c.commencer("10.0.0.2", "x", t);
  c.finir("10.0.0.1", "x", false, t);
  EXPECT_NO_THROW(c.commencer("10.0.0.1", "y", t));
}

TEST(ConnexionsArbitre, BlocageApresCinqEchecsEnDixMinutes) {
  ConnexionsArbitre c;
  auto t = ConnexionsArbitre::Horloge::now();
  for (int i = 0; i < 4; ++i) {
    c.commencer("a", std::to_string(i), t);
    c.finir("a", std::to_string(i), false, t);
    t += 3min;
  }
  c.commencer("a", "4", t);  // the first failure is now more than ten minutes old
  c.finir("a", "4", false, t);
  EXPECT_NO_THROW(c.commencer("a", "5", t));
  c.finir("a", "5", false, t);
  // Locked for the devices that failed; past the minute, open again.
  for (const auto* appareil : {"1", "5"})
    EXPECT_THROW(c.commencer("a", appareil, t + 30s), Refus) << appareil;
  EXPECT_NO_THROW(c.commencer("a", "5", t + 61s));
}

// A hall's Wi-Fi is one address: other devices' failures there leave a device that has not failed its
// chance, while the address's attempts stay bounded however many device ids are made up.
TEST(ConnexionsArbitre, UnAppareilQuiNAPasEchoueEntreMalgreLesAutres) {
  ConnexionsArbitre c;
  const auto t = ConnexionsArbitre::Horloge::now();
  for (int i = 0; i < ECHECS_MAX; ++i) {
    c.commencer("salle", "voisin", t);
    c.finir("salle", "voisin", false, t);
  }
  EXPECT_THROW(c.commencer("salle", "voisin", t + 1s), Refus);
  EXPECT_NO_THROW(c.commencer("salle", "arbitre", t + 1s));
  c.finir("salle", "arbitre", true, t + 1s);

  // Made-up devices: ECHECS_MAX more failures during the lock-out, then every device waits it out.
  int essais = 0;
  for (int i = 0; i < 100; ++i) try {
      c.commencer("salle", "faux" + std::to_string(i), t + 2s);
      c.finir("salle", "faux" + std::to_string(i), false, t + 2s);
      ++essais;
    } catch (const Refus&) {
    }
  EXPECT_EQ(essais, ECHECS_MAX);
  EXPECT_THROW(c.commencer("salle", "arbitre", t + 3s), Refus);
  EXPECT_NO_THROW(c.commencer("salle", "arbitre", t + 61s));
  // Another address is not concerned.
  EXPECT_NO_THROW(c.commencer("ailleurs", "voisin", t + 3s));
}

}  // namespace
}  // namespace qw
