// The proposal of a new version: what it brings, the page of its changes, and the choice between taking
// it now and later. The Escape key does not close it; its close box means later.
#pragma once

#include <wx/dialog.h>

#include "mainframe/cycle/mise_a_jour.h"
#include "web/versions/proposition.h"

namespace qovi::forms::program_update {

using app::mainframe::InfoVersion;
using common3::web::program_update::Choix;

class Proposition : public wxDialog {
 public:
  Proposition(wxWindow* parent, const InfoVersion& info);

  // Keeps the choice and ends the dialog with the OK identifier, whatever the choice.
  void _fin(Choix c);
  // Shows the dialog modally, destroys it and returns the choice.
  Choix choisir();

  Choix choix = common3::web::program_update::PLUS_TARD;
  wxButton* telecharger = nullptr;
  wxButton* plus_tard = nullptr;

 private:
  void ajouter_nouveautes(wxSizer* racine, const InfoVersion& info);
};

}  // namespace qovi::forms::program_update
