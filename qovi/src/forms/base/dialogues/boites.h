// The desktop manager's message boxes, which the main window shares: the form base offers them under its
// own names.
#pragma once

#include "services/boites/boites.h"

namespace qovi::forms {

using app::error;
using app::informer_boite;
using app::not_available;
using app::TexteUi;
using app::titre_boite;

}  // namespace qovi::forms
