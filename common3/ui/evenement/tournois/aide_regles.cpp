/*
 * Shows a text in a modal, resizable window fitted to its content. The text is cut into lines;
 * their number and greatest length, measured in the fixed-width font, give the text control a
 * minimum size, which the sizers pass up to the dialog.
 */
#include "evenement/tournois/aide_regles.h"

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "possession.h"
#include "texte_ui.h"

namespace common3::ui {

namespace {
// A final newline adds no empty entry: "a\nb\n" gives two lines, and an empty text gives none.
std::vector<wxString> lignes(const std::string& texte) {
  std::vector<wxString> resultat;
  std::istringstream flux(texte);
  for (std::string ligne; std::getline(flux, ligne);) resultat.push_back(wx(ligne));
  return resultat;
}
}  // namespace

void afficher_aide(wxWindow* parent, const std::string& titre, const std::string& texte) {
  wxDialog dialogue(parent, wxID_ANY, wx(titre), wxDefaultPosition, wxDefaultSize,
                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  auto* zone = cree<wxTextCtrl>(&dialogue, wxID_ANY, wx(texte), wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxBORDER_NONE);
  // The font has to be set before "M" is measured below, or the size would be computed for another
  // font.
  zone->SetFont(wxFont(wxFontInfo(zone->GetFont().GetPointSize()).Family(wxFONTFAMILY_TELETYPE)));
  zone->SetBackgroundColour(dialogue.GetBackgroundColour());
  const auto liste = lignes(texte);
  std::size_t longueur = 0;
  for (const auto& l : liste) longueur = std::max(longueur, l.length());
  const wxSize m = zone->GetTextExtent(wx("M"));
  // Four columns and two rows are added to the text's own size: 19 characters on 3 lines ask for
  // 23 by 5 cells.
  zone->SetMinSize(wxSize(m.GetWidth() * static_cast<int>(longueur + 4),
                          m.GetHeight() * static_cast<int>(liste.size() + 2)));
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  colonne->Add(zone, 1, wxEXPAND | wxALL, 12);
  colonne->Add(dialogue.CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  dialogue.SetSizerAndFit(colonne);
  dialogue.CentreOnParent();
  dialogue.ShowModal();
}

}  // namespace common3::ui
