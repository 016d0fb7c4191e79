// Tooltips kept inside the screen. GTK places a tooltip with the size of the text it showed last, so a
// longer text near the edge of the screen runs past it; the windows given here have GTK's tooltip window
// sized to their own text before it is placed, then moved beside the window given (GTK would put a field's
// tooltip over the next field, which a click there then misses), and a click on one of their text fields
// (a combo box's text included) gives it the keyboard even when GTK, busy taking a tooltip down, drops it,
// or when the press only closed a completion list open over it. The GTK functions are looked up in the
// GTK library the toolkit already loaded, as for the tabs.
#pragma once

class wxWindow;

namespace common3::ui {

// `fenetre` and every window under it, for the tooltips they have now or get later.
void infobulles_dans_l_ecran(wxWindow* fenetre);

}  // namespace common3::ui
