// The QR code of a text as a bitmap: black modules on white, level M, the smallest version that holds it.
#pragma once

#include <wx/bitmap.h>

#include <string>

namespace qw::fenetre {

inline constexpr int TAILLE_QR = 360;  // pixels
inline constexpr int MARGE = 4;        // modules of quiet zone

// Each module p × p pixels, p = cote div (modules + 2 × marge), at least 1.
wxBitmap bitmap_qr(const std::string& texte, int cote = TAILLE_QR, int marge = MARGE);

}  // namespace qw::fenetre
