/*
 * Encodes a text with libqrencode and paints each dark module as a black square on a white bitmap,
 * the margin being background left unpainted.
 */
#include "images/qr.h"

#include <qrencode.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace qw::fenetre {

namespace {
struct LibererQr {
  void operator()(QRcode* code) const { QRcode_free(code); }
};
}  // namespace

wxBitmap bitmap_qr(const std::string& texte, int cote, int marge) {
  std::unique_ptr<QRcode, LibererQr> code(QRcode_encodeString8bit(texte.c_str(), 0, QR_ECLEVEL_M));
  if (!code) throw std::runtime_error("QR code impossible pour ce texte");
  const int modules = code->width;
  const int n = modules + 2 * marge;
  // Whole pixels only: 360 / 33 gives 10, hence a side of 330. The floor of 1 can make the bitmap
  // larger than cote.
  const int p = std::max(1, cote / n);
  wxBitmap bmp(n * p, n * p);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  // Only the lowest bit of a libqrencode module byte tells black from white.
  for (int y = 0; y < modules; ++y)
    for (int x = 0; x < modules; ++x)
      if (code->data[y * modules + x] & 1) dc.DrawRectangle((x + marge) * p, (y + marge) * p, p, p);
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

}  // namespace qw::fenetre
