// Where the main window goes: at close, its normal rectangle (also when maximised) is saved; at start, the
// saved rectangle is checked against the displays present: centred on the primary one when too little of its
// caption would be reachable, else kept wholly on the display that holds most of it.
#pragma once

#include <wx/gdicmn.h>

#include <vector>

class wxTopLevelWindow;

namespace qovi::app {

// The caption strip that must lie inside the work area of one display.
inline constexpr int VISIBLE_LARGEUR = 120;
inline constexpr int VISIBLE_HAUTEUR = 24;

struct Ecran {
  wxRect zone;   // work area: the display less its panels and docks
  wxRect total;  // the whole display
  bool principal = false;
};

// The displays present now, in index order.
std::vector<Ecran> ecrans_presents();

// The largest size a window may be given: the box that holds every display.
wxSize taille_max(const std::vector<Ecran>& ecrans);

// Follows the normal rectangle of `fenetre` from now on, for `rect_normal`; called once, when the window
// is built. The toolkit does not give the rectangle that a maximised window returns to.
void suivre_placement(wxTopLevelWindow& fenetre);

// The rectangle of `fenetre` on the screen, (x, y) its frame's top left corner: the place that a move to it
// leaves the window at.
wxRect rect_a_l_ecran(const wxTopLevelWindow& fenetre);

// The rectangle of `fenetre` when not maximised, in screen coordinates (as `rect_a_l_ecran`): the current one
// when it is not maximised or was never followed.
wxRect rect_normal(wxTopLevelWindow& fenetre);

// The saved rectangle (x, y, width, height) made fit for `ecrans`. When one display's work area holds
// VISIBLE_LARGEUR x VISIBLE_HAUTEUR pixels of its top strip, it is cut to the work area that holds most of it
// and moved the least that puts it wholly inside; else it is centred in the primary display's work area
// (display 0's when none is primary) and cut to it.
wxRect rect_sur_ecran(int x, int y, int largeur, int hauteur,
                      const std::vector<Ecran>& ecrans = ecrans_presents());

}  // namespace qovi::app
