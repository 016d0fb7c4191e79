// Tooltips kept inside the screen. GTK places a tooltip with the size of the text it showed last, so a
// longer text near the edge of the screen runs past it; the windows given here have GTK's tooltip window
// sized to their own text before it is placed, and let clicks through to the window under it (a tooltip
// lying over the next field of a form never takes the click meant for that field). The GTK functions are
// looked up in the GTK library the toolkit already loaded, as for the tabs.
#pragma once

class wxWindow;

namespace common3::ui {

// `fenetre` and every window under it, for the tooltips they have now or get later.
void infobulles_dans_l_ecran(wxWindow* fenetre);

}  // namespace common3::ui
