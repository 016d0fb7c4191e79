// An optional colour: a check box and a colour picker; "#rrggbb" when ticked, "" when not.
#pragma once

#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/panel.h>

#include <string>

namespace common3::ui {

class Couleur : public wxPanel {
 public:
  explicit Couleur(wxWindow* parent, const std::string& couleur = "");

  wxCheckBox* case_;
  wxColourPickerCtrl* choix;

  std::string valeur() const;
};

}  // namespace common3::ui
