#include "aides/touches_listes.h"

#include "aides/clipboard_keys.h"
#include "aides/select_everything.h"

namespace common3::ui {

void installer_touches_listes(wxApp& app) {
  clipboard_keys::installer(app);
  select_everything::installer(app);
}

}  // namespace common3::ui
