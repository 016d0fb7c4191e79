#include "services/apparence/theme.h"

#include <cstdlib>

#include "services/reglages/config.h"

namespace qovi::app {

void appliquer_theme() {
  if (!config().vrai("dark_mode")) return;
  ::setenv("GTK_THEME", "Adwaita:dark", 0);
}

}  // namespace qovi::app
