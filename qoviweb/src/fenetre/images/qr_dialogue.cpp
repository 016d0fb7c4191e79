/*
 * Lays out a dialog that shows one address as a QR code, with the means to pick, copy or open it.
 * The index choisie is the shared state: a radio button calls afficher, which redraws the code and
 * moves the index, while copying and clicking the code both read the current address through
 * adresse. The code for the first address is drawn in the constructor, which matches the initial
 * index 0.
 */
#include "images/qr_dialogue.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <stdexcept>

#include "bureau.h"
#include "images/qr.h"
#include "possession.h"
#include "systeme/fichiers.h"
#include "texte_ui.h"

namespace qw::fenetre {

using common3::ui::cree;
using common3::ui::wx;

namespace {

wxSizer* liste_adresses(DialogueQR& d, const wxFont& police) {
  auto* liste = cree<wxBoxSizer>(wxVERTICAL);
  // A lone address leaves nothing to choose, so it is plain text and afficher is not wired to any
  // control.
  if (d.adresses.size() == 1) {
    auto* seule = cree<wxStaticText>(&d, wxID_ANY, wx(d.adresses.front()));
    seule->SetFont(police);
    liste->Add(seule);
    return liste;
  }
  for (std::size_t k = 0; k < d.adresses.size(); ++k) {
    // wxRB_GROUP on the first button starts the group: the following ones join it, exclude each
    // other, and the first starts selected.
    auto* bouton = cree<wxRadioButton>(&d, wxID_ANY, wx(d.adresses[k]), wxDefaultPosition, wxDefaultSize,
                                       k == 0 ? wxRB_GROUP : 0);
    bouton->SetFont(police);
    // k is captured by value because the loop variable is gone when the click comes; d can be a
    // reference since the button is a child of the dialog.
    bouton->Bind(wxEVT_RADIOBUTTON, [&d, k](wxCommandEvent&) { d.afficher(static_cast<int>(k)); });
    liste->Add(bouton, 0, wxTOP, k == 0 ? 0 : 4);
  }
  return liste;
}

// Only the loopback address: no phone can reach it, and the arbiter is told why.
bool sans_reseau(const std::vector<std::string>& adresses) {
  return adresses.size() == 1 && adresses.front().find("://127.") != std::string::npos;
}

}  // namespace

DialogueQR::DialogueQR(wxWindow* parent, const std::string& titre, std::vector<std::string> adresses_)
    : wxDialog(parent, wxID_ANY, wx(titre + " - QR code de l'adresse")), adresses(std::move(adresses_)) {
  // Must come before the layout, which takes adresses.front().
  if (adresses.empty()) throw std::invalid_argument("Aucune adresse à montrer en QR code");
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  auto* aide = cree<wxStaticText>(this, wxID_ANY,
                                  wx("Scanner avec l'appareil photo du téléphone ou de la "
                                     "tablette,\nconnecté au même réseau (Wi-Fi) que ce PC."),
                                  wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
  const wxFont police(14, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
  auto* liste = liste_adresses(*this, police);
  image = cree<wxStaticBitmap>(this, wxID_ANY, bitmap_qr(adresses.front()));
  image->SetCursor(wxCursor(wxCURSOR_HAND));
  image->SetToolTip(wx("Ouvrir cette adresse dans le navigateur de ce PC"));
  image->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { common3::ui::bureau().ouvrir_adresse(adresse()); });
  auto* boutons = cree<wxBoxSizer>(wxHORIZONTAL);
  auto* copie = cree<wxButton>(this, wxID_ANY, wx("Copier l'adresse"));
  copie->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { copier(); });
  boutons->Add(copie, 0, wxRIGHT, 8);
  // wxDialog handles wxID_CANCEL itself, for this button and for the Escape key, so no handler is
  // bound.
  boutons->Add(cree<wxButton>(this, wxID_CANCEL, wx("Fermer")));
  boite->Add(aide, 0, wxALIGN_CENTER | wxALL, 10);
  boite->Add(liste, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT, 10);
  if (sans_reseau(adresses)) {
    auto* alerte = cree<wxStaticText>(
        this, wxID_ANY,
        wx("Ce PC n'est relié à aucun réseau : cette adresse ne sert que sur ce PC.\n"
           "Le relier au Wi-Fi des téléphones, puis rouvrir ce QR code."),
        wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL, wx("AlerteSansReseau"));
    alerte->SetForegroundColour(*wxRED);
    boite->Add(alerte, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxTOP, 10);
  }
  boite->Add(image, 0, wxALIGN_CENTER | wxALL, 10);
  boite->Add(boutons, 0, wxALIGN_CENTER | wxALL, 10);
  SetSizerAndFit(boite);
  CentreOnParent();
}

// The index is not checked here: this relies on choisie staying within adresses, as afficher
// ensures before storing it.
const std::string& DialogueQR::adresse() const { return adresses[static_cast<std::size_t>(choisie)]; }

void DialogueQR::afficher(int i) {
  // Everything that can throw comes first: at rejects an index out of range (a negative one
  // becomes huge once cast), and bitmap_qr a text it cannot encode. The old index and picture then
  // stay in step.
  auto bitmap = bitmap_qr(adresses.at(static_cast<std::size_t>(i)));
  choisie = i;
  image->SetBitmap(bitmap);
  // Places the children again within the current dialog size, without resizing the window.
  Layout();
}

void DialogueQR::copier() { common3::ui::copier(adresse()); }

}  // namespace qw::fenetre
