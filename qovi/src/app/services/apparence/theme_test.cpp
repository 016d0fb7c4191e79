// The theme of the display options reaches the toolkit at start-up.
#include "services/apparence/theme.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "services/reglages/config.h"
#include "services/reglages/essai_reglages.h"

namespace qovi::app {
namespace {

std::optional<std::string> theme_gtk() {
  const char* v = std::getenv("GTK_THEME");
  return v ? std::optional<std::string>(v) : std::nullopt;
}

using Theme = essai::Reglages;

TEST_F(Theme, SombreAuDemarrage) {
  struct Cas {
    const char* quoi;
    nlohmann::ordered_json sombre;
    std::optional<std::string> environnement;
    std::optional<std::string> attendu;
  };
  const Cas cas[] = {
      {"sombre choisi", true, std::nullopt, "Adwaita:dark"},
      {"clair", false, std::nullopt, std::nullopt},
      {"jamais choisi", nlohmann::ordered_json(), std::nullopt, std::nullopt},
      {"thème de l'utilisateur gardé", true, "HighContrast", "HighContrast"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    if (c.environnement)
      ::setenv("GTK_THEME", c.environnement->c_str(), 1);
    else
      ::unsetenv("GTK_THEME");
    config().set("dark_mode", c.sombre);
    config().save();
    recharger_config();
    appliquer_theme();
    EXPECT_EQ(theme_gtk(), c.attendu);
  }
  ::unsetenv("GTK_THEME");
}

}  // namespace
}  // namespace qovi::app
