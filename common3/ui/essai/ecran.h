// What the X server shows, read straight from the root window.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

namespace common3::ui::essai {

// The pixels of `zone` (screen coordinates) as the display shows them now, overlapping windows included;
// the part outside the screen is black.
wxImage lire_ecran(const wxRect& zone);

// Lets go of every key and mouse button the X server holds down: a test killed while it typed leaves its key
// down, and the server repeats it into the next test's window.
void relacher_touches();

}  // namespace common3::ui::essai
