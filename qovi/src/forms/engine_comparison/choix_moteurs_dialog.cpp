/*
 * Builds a window of check boxes from a list of names and keeps its confirm button in step with
 * them. The public constructor stores its arguments through the protected one, then `construire`
 * creates the controls and ends with a first `_maj`. From then on each engine box that changes
 * runs `_maj` again, which recounts through `choisis` and sets both the warning and the button.
 * The controls are the only record of the current choice.
 */
#include "engine_comparison/choix_moteurs_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

#include "engine_comparison/grille.h"
#include "possession.h"
#include "services/paquet.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::cree;
using common3::ui::wx;

ChoixMoteursDialog::ChoixMoteursDialog(wxWindow* parent, const std::string& titre, const std::string& texte,
                                       const Noms& noms, const std::optional<Noms>& precedents, int minimum)
    : ChoixMoteursDialog(Differe{}, parent, titre, texte, noms, precedents, minimum) {
  construire();
}

// Only stores: a virtual call made from here would reach the base hooks, as the derived part
// doesn't exist yet.
ChoixMoteursDialog::ChoixMoteursDialog(Differe, wxWindow* parent, const std::string& titre, std::string texte,
                                       Noms noms, std::optional<Noms> precedents, int minimum)
    : wxDialog(parent, wxID_ANY, wx(std::string(app::TITRE) + " - " + titre)),
      minimum(minimum),
      texte_(std::move(texte)),
      noms_(std::move(noms)),
      precedents_(std::move(precedents)) {}

void ChoixMoteursDialog::construire() {
  auto* explication = cree<wxStaticText>(this, wxID_ANY, wx(texte_));
  explication->Wrap(460);
  auto* boite = cree<wxStaticBoxSizer>(wxVERTICAL, this, wx("Moteurs à comparer"));
  cases.clear();
  for (const auto& nom : noms_) {
    auto* c = cree<wxCheckBox>(boite->GetStaticBox(), wxID_ANY, wx(nom));
    // No earlier choice checks every box, while an empty one checks none. Earlier names that are
    // no longer offered are ignored: {"faux", "disparu"} checks just "faux".
    c->SetValue(!precedents_ ||
                std::find(precedents_->begin(), precedents_->end(), nom) != precedents_->end());
    c->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { _maj(); });
    boite->Add(c, 0, wxALL, 4);
    cases.emplace_back(nom, c);
  }
  alerte = cree<wxStaticText>(this, wxID_ANY, wxString());
  alerte->SetForegroundColour(FOND_MINORITE);
  auto* boutons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
  FindWindow(wxID_OK)->SetLabel(wx("Comparer"));
  FindWindow(wxID_CANCEL)->SetLabel(wx("Annuler"));

  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  colonne->Add(explication, 0, wxALL, 12);
  colonne->Add(boite, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
  // The hook runs before the first `_maj`, so `_probleme` may rely on the controls it creates. A
  // null result adds no row.
  if (auto* supplement = _supplement()) colonne->Add(supplement, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);
  colonne->Add(alerte, 0, wxLEFT | wxRIGHT | wxTOP, 12);
  colonne->Add(boutons, 0, wxEXPAND | wxALL, 12);
  SetSizerAndFit(colonne);
  _maj();
  CentreOnParent();
}

ChoixMoteursDialog::Noms ChoixMoteursDialog::choisis() const {
  Noms r;
  for (const auto& [nom, c] : cases)
    if (c->GetValue()) r.push_back(nom);
  return r;
}

void ChoixMoteursDialog::_maj() {
  std::string avertissement;
  // The minimum comes first, and `_probleme` is asked only once it is met, so one warning shows at
  // a time. With a minimum of 2 and one box checked, the text ends in "2 moteurs."
  if (static_cast<int>(choisis().size()) < minimum)
    avertissement = "Cocher au moins " + std::to_string(minimum) + " moteur" + (minimum > 1 ? "s" : "") + ".";
  else
    avertissement = _probleme();
  FindWindow(wxID_OK)->Enable(avertissement.empty());
  alerte->SetLabel(wx(avertissement));
  Layout();
}

}  // namespace qovi::forms
