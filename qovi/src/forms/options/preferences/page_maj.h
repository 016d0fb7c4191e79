// The updates page "Mises à jour": the daily look for a new version at launch and its channel.
#pragma once

#include <wx/panel.h>

#include <string>

class wxCheckBox;
class wxRadioBox;

namespace qovi::forms::options {

// The channel in force: the preference "canal" when it is one of the channels, else "standard".
std::string canal();

class PageProgramUpdate : public wxPanel {
 public:
  explicit PageProgramUpdate(wxWindow* parent);

  void enregistrer();

  wxCheckBox* auto_ = nullptr;
  wxRadioBox* canal_ = nullptr;
};

}  // namespace qovi::forms::options
