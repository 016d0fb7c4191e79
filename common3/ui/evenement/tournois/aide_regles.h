// A help text in a window of its own, fixed-width so that aligned columns stay aligned, selectable.
#pragma once

#include <string>

class wxWindow;

namespace common3::ui {

// Returns when the user closes the window. `texte` holds at least one line.
void afficher_aide(wxWindow* parent, const std::string& titre, const std::string& texte);

}  // namespace common3::ui
