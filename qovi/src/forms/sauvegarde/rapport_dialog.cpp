/*
 * Builds the modal report of a backup run from its list of outcomes. One pass over the results
 * settles what follows: a failure turns the icon into a warning, and the folders of the copies
 * made become the button's tooltip and its targets. The text itself comes from texte_rapport, and
 * the click handler reads the folder list kept in the dialog.
 */
#include "sauvegarde/rapport_dialog.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "aides/largeur_lignes.h"
#include "bureau.h"
#include "possession.h"
#include "services/paquet.h"
#include "texte_ui.h"

namespace qovi::forms::sauvegarde {

using common3::ui::cree;
using common3::ui::wx;

RapportSauvegardeDialog::RapportSauvegardeDialog(wxWindow* parent, const std::vector<Resultat>& resultats)
    : wxDialog(parent, wxID_ANY, wx(std::string(app::TITRE) + " - Rapport de sauvegarde"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  for (const Resultat& r : resultats) {
    if (!r.fait()) {
      echecs = true;
      continue;
    }
    // fait() has just held, so chemin is set and may be dereferenced. Copies that share a folder
    // add it once, so one click opens it once.
    const std::filesystem::path dossier = r.chemin->parent_path();
    if (std::find(dossiers.begin(), dossiers.end(), dossier) == dossiers.end()) dossiers.push_back(dossier);
  }
  icone =
      cree<wxStaticBitmap>(this, wxID_ANY,
                           wxArtProvider::GetBitmap(wxASCII_STR(echecs ? wxART_WARNING : wxART_INFORMATION),
                                                    wxASCII_STR(wxART_MESSAGE_BOX)));
  const std::string texte = texte_rapport(resultats);
  rapport = cree<wxTextCtrl>(this, wxID_ANY, wx(texte), wxDefaultPosition, wxSize(640, 220),
                             wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
  rapport->SetFont(wxFont(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
  // Lines do not wrap, so the width is worked out from the text; this comes after SetFont because
  // the control itself is handed over for it.
  rapport->SetInitialSize(wxSize(common3::ui::largeur_des_lignes(*rapport, texte, 640), 220));

  auto* haut = cree<wxBoxSizer>(wxHORIZONTAL);
  haut->Add(icone, 0, wxALL, 10);
  haut->Add(rapport, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 10);
  auto* boutons = cree<wxBoxSizer>(wxHORIZONTAL);
  // With no copy made bt_dossiers stays null, and the stretch spacer still pushes OK to the right.
  if (!dossiers.empty()) {
    bt_dossiers = cree<wxButton>(this, wxID_ANY, wx("Ouvrir le dossier auto_save"));
    std::string bulle;
    for (const auto& d : dossiers) bulle += (bulle.empty() ? "" : "\n") + d.string();
    bt_dossiers->SetToolTip(wx(bulle));
    bt_dossiers->Bind(wxEVT_BUTTON, &RapportSauvegardeDialog::_ouvrir_dossiers, this);
    boutons->Add(bt_dossiers, 0, wxRIGHT, 8);
  }
  boutons->AddStretchSpacer();
  auto* ok = cree<wxButton>(this, wxID_OK, wx("OK"));
  ok->SetDefault();
  boutons->Add(ok);
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  colonne->Add(haut, 1, wxEXPAND);
  colonne->Add(boutons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(colonne);
  // The fitted size becomes the floor: the border can be dragged outwards, not below it.
  SetMinSize(GetSize());
  CentreOnParent();
  ok->SetFocus();
}

// A folder that cannot be opened is passed over without a word.
void RapportSauvegardeDialog::_ouvrir_dossiers(wxCommandEvent&) {
  for (const auto& d : dossiers) common3::ui::bureau().ouvrir_dossier(d);
}

}  // namespace qovi::forms::sauvegarde
