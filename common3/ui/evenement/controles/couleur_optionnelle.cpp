/*
 * Builds an optional colour from a check box that decides whether there is one and a picker that
 * holds it. The starting text sets both controls; afterwards the box enables or disables the
 * picker, and valeur reads the two together.
 */
#include "evenement/controles/couleur_optionnelle.h"

#include <wx/sizer.h>

#include "avis/noms_accessibles_gtk.h"
#include "evenement/hote.h"
#include "possession.h"
#include "texte_ui.h"

namespace common3::ui {

namespace {
// Shown when there is no starting colour, and therefore the value obtained by ticking the box
// without choosing: "#f5f5f5".
const wxColour GRIS_CLAIR(245, 245, 245);

// A text the toolkit cannot read starts as no colour at all.
wxColour lue(const std::string& couleur) {
  if (couleur.empty()) return wxNullColour;
  wxColour c;
  return c.Set(wx(couleur)) ? c : wxNullColour;
}
}  // namespace

Couleur::Couleur(wxWindow* parent, const std::string& couleur) : wxPanel(parent) {
  const wxColour depart = lue(couleur);
  case_ = cree<wxCheckBox>(this, wxID_ANY, wx(traduit("Couleur :")));
  choix = cree<wxColourPickerCtrl>(this, wxID_ANY, depart.IsOk() ? depart : GRIS_CLAIR);
  case_->SetValue(depart.IsOk());
  // Set by hand because SetValue sends no check box event.
  choix->Enable(depart.IsOk());
  choix->GetPickerCtrl()->SetToolTip(wx(traduit("Choisir la couleur")));
  nommer_bouton(choix->GetPickerCtrl());
  case_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { choix->Enable(case_->GetValue()); });
  auto* ligne = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne->Add(case_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  ligne->Add(choix, 0, wxALIGN_CENTER_VERTICAL);
  SetSizer(ligne);
}

// Unticking hides the picker's colour without clearing it, so ticking again brings it back. Lower
// case makes "#3366CC" come out as "#3366cc".
std::string Couleur::valeur() const {
  if (!case_->GetValue()) return "";
  return utf8(choix->GetColour().GetAsString(wxC2S_HTML_SYNTAX).Lower());
}

}  // namespace common3::ui
