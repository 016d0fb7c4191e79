// The companion's address as a QR code for phones and tablets: one address chosen among this PC's,
// copied on demand, opened in this PC's browser by a click on the code.
#pragma once

#include <wx/dialog.h>

#include <string>
#include <vector>

class wxStaticBitmap;

namespace qw::fenetre {

class DialogueQR : public wxDialog {
 public:
  // `adresses` must not be empty.
  DialogueQR(wxWindow* parent, const std::string& titre, std::vector<std::string> adresses);
  const std::string& adresse() const;
  void afficher(int i);
  void copier();

  std::vector<std::string> adresses;
  int choisie = 0;
  wxStaticBitmap* image = nullptr;
};

}  // namespace qw::fenetre
