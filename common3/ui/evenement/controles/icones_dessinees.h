// Icons of the event page drawn at run time at the caller's pixel size, on a transparent background.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>

namespace common3::ui {

wxBitmap icone_eclair(int taille = 16);                                // the icon of an event
wxBitmap icone_oeil(int taille, bool barre, const wxColour& couleur);  // crossed while masked
wxBitmap icone_reprise(int taille, const wxColour& couleur);           // take the stored password back

}  // namespace common3::ui
