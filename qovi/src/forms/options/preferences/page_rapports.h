// The editions page "Editions": page breaks, the A23 and SA columns, shaded lines and the arbiter's style
// sheet of the HTML editions; stored in config.json and applied at once.
#pragma once

#include <wx/panel.h>

#include "export/editions/rapports.h"

class wxCheckBox;
class wxRadioBox;
class wxSpinCtrl;
class wxTextCtrl;

namespace qovi::forms::options {

class PageRapports : public wxPanel {
 public:
  static constexpr auto GRISES = db::GRISES;

  explicit PageRapports(wxWindow* parent);

  void choisir_css(wxCommandEvent& evt);
  void enregistrer_modele(wxCommandEvent& evt);
  void enregistrer();

  wxCheckBox* pagine = nullptr;
  wxSpinCtrl* lignes = nullptr;
  wxCheckBox* a23 = nullptr;
  wxCheckBox* sa = nullptr;
  wxRadioBox* grise = nullptr;
  wxTextCtrl* css = nullptr;
};

}  // namespace qovi::forms::options
