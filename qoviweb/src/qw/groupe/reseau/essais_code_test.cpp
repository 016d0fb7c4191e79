#include "groupe/reseau/essais_code.h"

#include <gtest/gtest.h>

namespace qw::groupe {
namespace {

using namespace std::chrono_literals;
using Horloge = EssaisCode::Horloge;

TEST(EssaisCode, WrongCodesFromOneAddressAreAnsweredOneAtATime) {
  EssaisCode essais;
  const Horloge::time_point t0{};
  const auto t = t0 + 1h;
  // Three guesses sent together are answered one second apart, not all after one second.
  EXPECT_EQ(essais.echec("10.0.0.5", 1000ms, t).reponse, t + 1s);
  EXPECT_EQ(essais.echec("10.0.0.5", 1000ms, t).reponse, t + 2s);
  EXPECT_EQ(essais.echec("10.0.0.5", 1000ms, t).reponse, t + 3s);
  // Another address keeps its own pace.
  EXPECT_EQ(essais.echec("10.0.0.6", 1000ms, t).reponse, t + 1s);
  // Once the queue has drained, the wait is one second again.
  EXPECT_EQ(essais.echec("10.0.0.5", 1000ms, t + 10s).reponse, t + 11s);
}

TEST(EssaisCode, TenFailuresLockTheAddressForTenMinutes) {
  EssaisCode essais;
  const auto t = Horloge::time_point{} + 1h;
  for (int i = 1; i < CODES_FAUX_MAX; ++i) {
    EXPECT_FALSE(essais.echec("10.0.0.5", 1000ms, t + i * 2s).bloquee_a_l_instant);
    EXPECT_FALSE(essais.bloquee("10.0.0.5", t + i * 2s));
  }
  EXPECT_TRUE(essais.echec("10.0.0.5", 1000ms, t + 30s).bloquee_a_l_instant);
  EXPECT_TRUE(essais.bloquee("10.0.0.5", t + 30s));
  EXPECT_TRUE(essais.bloquee("10.0.0.5", t + 30s + 9min));
  EXPECT_FALSE(essais.bloquee("10.0.0.6", t + 30s));
  // The lock-out ends, and the count starts again.
  EXPECT_FALSE(essais.bloquee("10.0.0.5", t + 30s + 10min));
  EXPECT_FALSE(essais.echec("10.0.0.5", 1000ms, t + 31min).bloquee_a_l_instant);
}

TEST(EssaisCode, ARightCodeClearsTheCount) {
  EssaisCode essais;
  const auto t = Horloge::time_point{} + 1h;
  for (int i = 1; i < CODES_FAUX_MAX; ++i) essais.echec("10.0.0.5", 1000ms, t);
  essais.reussite("10.0.0.5");
  EXPECT_FALSE(essais.echec("10.0.0.5", 1000ms, t + 20s).bloquee_a_l_instant);
  EXPECT_FALSE(essais.bloquee("10.0.0.5", t + 20s));
}

TEST(EssaisCode, AnAddressIsNotFreeUntilItsLastRefusalIsAnswered) {
  EssaisCode essais;
  const auto t = Horloge::time_point{} + 1h;
  EXPECT_TRUE(essais.libre("10.0.0.5", t));
  EXPECT_TRUE(essais.echec("10.0.0.5", 1000ms, t).premier);
  EXPECT_FALSE(essais.echec("10.0.0.5", 1000ms, t).premier);  // only the first of a run is logged
  EXPECT_FALSE(essais.libre("10.0.0.5", t + 1500ms));
  EXPECT_TRUE(essais.libre("10.0.0.6", t + 1500ms));
  EXPECT_TRUE(essais.libre("10.0.0.5", t + 2s));
  for (int i = 2; i < CODES_FAUX_MAX; ++i) essais.echec("10.0.0.5", 1000ms, t + 2s);
  EXPECT_FALSE(essais.libre("10.0.0.5", t + 2s + 9min));  // locked out, whatever the wait
  EXPECT_TRUE(essais.libre("10.0.0.5", t + 2s + BLOCAGE_CODE));
}

}  // namespace
}  // namespace qw::groupe
