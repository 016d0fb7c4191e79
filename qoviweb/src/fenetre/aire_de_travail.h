// Where the companion's windows open: inside the work area the window manager gives (the screen less its
// panels), never where its own placement would leave part of them below the screen.
#pragma once

class wxTopLevelWindow;

namespace qw::fenetre {

// `fenetre`, once shown, centred on its parent (on the work area for a window without one), shrunk to the
// work area of its display if it is larger and moved inside it.
void dans_l_aire_de_travail(wxTopLevelWindow& fenetre);

}  // namespace qw::fenetre
