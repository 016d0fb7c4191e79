// The list of the keyboard shortcuts that Help > "Raccourcis clavier..." shows: the main window's own keys
// and menu accelerators, the keys of every list, those of the players lists, and the keys of the zone of
// tables as the arbiter set them.
#pragma once

#include <string>

#include "clavier/raccourcis.h"

namespace qovi::app {

// One key and its effect per line, under a title per group; columns aligned for a fixed-width font.
std::string texte_raccourcis(const Touches& touches_tables);

}  // namespace qovi::app
