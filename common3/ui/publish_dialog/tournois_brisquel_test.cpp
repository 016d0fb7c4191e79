#include "publish_dialog/tournois_brisquel.h"

#include <gtest/gtest.h>

namespace common3::ui {
namespace {

TEST(Heure, JourMoisHeuresMinutesSinonInchange) {
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"2026-11-03T15:44:59", "03/11 15:44"},
      {"2026-11-03T15:44", "03/11 15:44"},
      {"", ""},
      {"2026-11-03T15:4", "2026-11-03T15:4"},
      {"2026/11/03T15:44", "2026/11/03T15:44"},
      {"2026-11-03 15:44:59", "2026-11-03 15:44:59"}};
  for (const auto& [maj, attendu] : cas) EXPECT_EQ(_heure(maj), attendu) << maj;
}

}  // namespace
}  // namespace common3::ui
