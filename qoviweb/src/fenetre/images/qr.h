// The QR code of a text as a bitmap: black modules on white, level M, the smallest version that holds it.
#pragma once

#include <wx/bitmap.h>

#include <string>

namespace qw::fenetre {

// Each module p × p pixels, p = cote div (modules + 2 × marge), at least 1.
wxBitmap bitmap_qr(const std::string& texte, int cote, int marge);

}  // namespace qw::fenetre
