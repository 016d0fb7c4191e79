// Where GTK draws a notebook's tab: the toolkit gives no tab rectangles, GTK does. Its functions are
// looked up in the GTK library the toolkit already loaded, so nothing more is linked.
#pragma once

#include <wx/gdicmn.h>

#include <optional>

class wxNotebook;

namespace common3::ui {

// Tab `i`'s outer rectangle (its padding and border included) in the notebook's coordinates; none when
// the tab is not on screen or GTK is not there.
std::optional<wxRect> rect_onglet_gtk(wxNotebook* nb, int i);

// The width the whole row of tabs takes, each at its natural size: below it GTK hides the last tabs
// behind scroll arrows. None when GTK is not there.
std::optional<int> largeur_onglets_gtk(wxNotebook* nb);

}  // namespace common3::ui
