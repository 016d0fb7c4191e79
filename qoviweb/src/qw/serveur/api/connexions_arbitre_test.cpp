#include "serveur/api/connexions_arbitre.h"

#include <gtest/gtest.h>

#include "acces/acces.h"

namespace qw {
namespace {

using namespace std::chrono_literals;

TEST(ConnexionsArbitre, UneSeuleEnCoursParAdresse) {
  ConnexionsArbitre c;
  const auto t = ConnexionsArbitre::Horloge::now();
  c.commencer("10.0.0.1", t);
  EXPECT_THROW(c.commencer("10.0.0.1", t), Refus);
  c.commencer("10.0.0.2", t);
  c.finir("10.0.0.1", false, t);
  EXPECT_NO_THROW(c.commencer("10.0.0.1", t));
}

TEST(ConnexionsArbitre, BlocageApresCinqEchecsEnDixMinutes) {
  ConnexionsArbitre c;
  auto t = ConnexionsArbitre::Horloge::now();
  for (int i = 0; i < 4; ++i) {
    c.commencer("a", t);
    c.finir("a", false, t);
    t += 3min;
  }
  c.commencer("a", t);  // the first failure is now more than ten minutes old
  c.finir("a", false, t);
  EXPECT_NO_THROW(c.commencer("a", t));
  c.finir("a", false, t);
  EXPECT_THROW(c.commencer("a", t + 30s), Refus);
  EXPECT_NO_THROW(c.commencer("a", t + 61s));
}

}  // namespace
}  // namespace qw
