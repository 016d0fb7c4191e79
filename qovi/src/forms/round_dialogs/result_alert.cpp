/*
 * Puts the replacement question to the arbiter and turns the answer into a bool. The constructor
 * stacks the table, the players and the two results beside a warning icon, with the two buttons
 * below. Both buttons share one handler that ends the dialog with the button's own id, and
 * confirmer_remplacement compares that id with wxID_YES. Escape and the close box count as a press
 * on "Non", so no way out but "Oui" replaces the result.
 */
#include "round_dialogs/result_alert.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "possession.h"
#include "services/paquet.h"
#include "texte_ui.h"

namespace qovi::forms::result_alert {

using common3::ui::cree;
using common3::ui::wx;

ResultAlertDialog::ResultAlertDialog(wxWindow* parent, const std::string& table, const std::string& blanc,
                                     const std::string& noir, const std::string& ancien,
                                     const std::string& nouveau)
    : wxDialog(parent, wxID_ANY, wx(std::string(app::TITRE) + " - Résultat déjà saisi")) {
  auto* icone = cree<wxStaticBitmap>(this, wxID_ANY,
                                     wxArtProvider::GetBitmapBundle(wxString::FromAscii(wxART_WARNING),
                                                                    wxString::FromAscii(wxART_MESSAGE_BOX)));
  auto* ligne_table = cree<wxStaticText>(this, wxID_ANY, wxControl::EscapeMnemonics(wx("Table " + table)));
  ligne_table->SetForegroundColour(ROUGE);
  // Scaled from the dialog's own font, so that the table line stays larger than the rest whatever
  // font size the system uses.
  ligne_table->SetFont(GetFont().Bold().Scaled(1.3f));
  // Names such as "Dupont & fils" must not lose their ampersand to a mnemonic.
  auto* joueurs = cree<wxStaticText>(this, wxID_ANY, wxControl::EscapeMnemonics(wx(blanc + " - " + noir)));
  joueurs->SetFont(GetFont().Bold());
  auto* details = cree<wxStaticText>(
      this, wxID_ANY,
      wxControl::EscapeMnemonics(wx("Résultat déjà saisi : " + ancien + "\nNouveau résultat : " + nouveau +
                                    "\n\nRemplacer le résultat ?")));
  auto* oui = cree<wxButton>(this, wxID_YES, wx("&Oui"));
  auto* non = cree<wxButton>(this, wxID_NO, wx("&Non"));
  // Each handler holds its own copy of the pointer b: the loop variable is gone by the time a
  // click arrives.
  for (wxButton* b : {oui, non})
    b->Bind(wxEVT_BUTTON, [this, b](wxCommandEvent&) {
      SetReturnCode(b->GetId());  // also read when the dialog is shown modeless
      EndDialog(b->GetId());
    });
  // wxDialog answers Escape and the close box by pressing the button with this id, so they run the
  // handler above.
  SetEscapeId(wxID_NO);

  auto* textes = cree<wxBoxSizer>(wxVERTICAL);
  textes->Add(ligne_table, 0, wxBOTTOM, 4);
  textes->Add(joueurs, 0, wxBOTTOM, 10);
  textes->Add(details);
  auto* haut = cree<wxBoxSizer>(wxHORIZONTAL);
  haut->Add(icone, 0, wxALL, 12);
  haut->Add(textes, 1, wxTOP | wxRIGHT | wxBOTTOM, 12);
  auto* bas = cree<wxBoxSizer>(wxHORIZONTAL);
  bas->AddStretchSpacer();
  bas->Add(oui, 0, wxRIGHT, 6);
  bas->Add(non);
  auto* tout = cree<wxBoxSizer>(wxVERTICAL);
  tout->Add(haut, 1, wxEXPAND);
  tout->Add(bas, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  // Comes after all the Add calls, since it measures what the sizers hold; CentreOnParent then
  // needs the final size.
  SetSizerAndFit(tout);
  // The default button answers Enter and the focused one answers the space bar, so a stray key
  // keeps the recorded result.
  non->SetDefault();
  non->SetFocus();
  CentreOnParent();
}

bool confirmer_remplacement(wxWindow* parent, const std::string& table, const std::string& blanc,
                            const std::string& noir, const std::string& ancien, const std::string& nouveau) {
  ResultAlertDialog dialogue(parent, table, blanc, noir, ancien, nouveau);
  return dialogue.ShowModal() == wxID_YES;
}

}  // namespace qovi::forms::result_alert
