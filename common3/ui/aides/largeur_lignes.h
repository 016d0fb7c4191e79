// Room for a report shown without line wrapping: wide enough for its longest line, within the screen.
#pragma once

#include <string>

class wxWindow;

namespace common3::ui {

// The width `champ` needs to show every line of `texte` whole in its own font, scroll bar included: at
// least `minimum`, at most nine tenths of the work area of the screen that holds `champ` (longer lines
// scroll sideways).
int largeur_des_lignes(const wxWindow& champ, const std::string& texte, int minimum);

}  // namespace common3::ui
