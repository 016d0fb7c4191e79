// The small images of the window: command, menu and tab icons by name, the server light and the alert icon.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <string_view>

#include "constantes.h"

namespace qw::fenetre {

// Raises std::out_of_range for a name of no table.
wxBitmap icone(std::string_view nom, wxSize taille = TAILLE_ICONES);
// "play", "stop", anything else draws "pause".
wxBitmap _dessin(std::string_view forme, const wxColour& couleur, wxSize taille);
// A checked menu entry: the icon on a light-blue pressed-button background.
wxBitmap cochee(const wxBitmap& bmp);
wxBitmap voyant(const wxColour& couleur, int taille = 14);
wxBitmap icone_alerte(bool panne);

}  // namespace qw::fenetre
