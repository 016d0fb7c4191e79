#include "images/qr_dialogue.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "bureau.h"
#include "possession.h"
#include "images/qr.h"
#include "texte_ui.h"

namespace qw::fenetre {

using common3::ui::cree;
using common3::ui::wx;

DialogueQR::DialogueQR(wxWindow* parent, const std::string& titre, std::vector<std::string> adresses)
    : wxDialog(parent, wxID_ANY, wx(titre + " - QR code de l'adresse")), adresses_(std::move(adresses)) {
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  if (adresses_.size() > 1) {
    wxArrayString libelles;
    for (const auto& a : adresses_) libelles.Add(wx(a));
    choix = cree<wxChoice>(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, libelles);
    choix->SetSelection(0);
    choix->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { choisir(choix->GetSelection()); });
    boite->Add(choix, 0, wxEXPAND | wxALL, 8);
  }
  image = cree<wxStaticBitmap>(this, wxID_ANY, bitmap_qr(adresses_.front(), COTE, 4));
  image->SetCursor(wxCursor(wxCURSOR_HAND));
  image->SetToolTip(wx("Ouvrir cette adresse dans le navigateur de ce PC"));
  image->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { common3::ui::bureau().ouvrir_adresse(choisie()); });
  boite->Add(image, 0, wxALIGN_CENTER | wxALL, 8);
  texte = cree<wxStaticText>(this, wxID_ANY, wx(adresses_.front()));
  texte->SetFont(texte->GetFont().Scaled(1.4f).Bold());
  boite->Add(texte, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT, 8);
  auto* boutons = cree<wxBoxSizer>(wxHORIZONTAL);
  auto* copie = cree<wxButton>(this, wxID_ANY, wx("Copier l'adresse"));
  copie->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { copier(); });
  boutons->Add(copie, 0, wxRIGHT, 8);
  boutons->Add(cree<wxButton>(this, wxID_OK, wx("Fermer")));
  boite->Add(boutons, 0, wxALIGN_CENTER | wxALL, 8);
  SetSizerAndFit(boite);
  CentreOnParent();
}

const std::string& DialogueQR::choisie() const { return adresses_[static_cast<std::size_t>(i_)]; }

void DialogueQR::choisir(int i) {
  if (i < 0 || i >= static_cast<int>(adresses_.size())) return;
  i_ = i;
  image->SetBitmap(bitmap_qr(choisie(), COTE, 4));
  texte->SetLabel(wx(choisie()));
  Layout();
}

void DialogueQR::copier() {
  wxClipboardLocker verrou;
  if (!!verrou) wxTheClipboard->SetData(common3::ui::cree<wxTextDataObject>(wx(choisie())));
}

}  // namespace qw::fenetre
