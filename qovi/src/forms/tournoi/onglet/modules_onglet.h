// What the forms give the main window: the tournament tab for every opened tournament.
#pragma once

#include "mainframe/cadre/modules.h"

namespace qovi::forms {

app::mainframe::Modules modules_fenetre();

}  // namespace qovi::forms
