// Keys held as the X server ordered its events, even keys another program grabs. A window manager that keeps
// a key binding for itself (Alt+F4) turns it into a close request; a loaded machine handles that request
// after the keys are up, so asking the server which keys are held (wxGetKeyState) at that moment tells it
// from a close box's. The key events seen so far tell it whatever the delay: the toolkit handles the X events
// one at a time, so the keys they say are held are those held when the request was sent.
#pragma once

#include <wx/defs.h>

#include <optional>

namespace common3::ui {

// Starts following the keys on the toolkit's X display (once per process); false where it cannot (no X11
// display, no XInput 2.1).
bool suivre_les_touches();

// Whether `touche` (F-keys, letters, WXK_ALT, WXK_CONTROL, WXK_SHIFT) is held as far as the events handled so
// far go; nullopt when the keys are not followed.
std::optional<bool> touche_tenue(wxKeyCode touche);

}  // namespace common3::ui
