// The companion's address as a QR code for phones and tablets: one address chosen among this PC's,
// copied on demand, opened in this PC's browser by a click on the code.
#pragma once

#include <wx/dialog.h>

#include <string>
#include <vector>

class wxChoice;
class wxStaticBitmap;
class wxStaticText;

namespace qw::fenetre {

class DialogueQR : public wxDialog {
 public:
  static constexpr int COTE = 260;

  DialogueQR(wxWindow* parent, const std::string& titre, std::vector<std::string> adresses);
  const std::string& choisie() const;
  void choisir(int i);
  void copier();

  wxChoice* choix = nullptr;  // none with a single address
  wxStaticBitmap* image = nullptr;
  wxStaticText* texte = nullptr;

 private:
  std::vector<std::string> adresses_;
  int i_ = 0;
};

}  // namespace qw::fenetre
