/*
 * Builds the dialog and keeps its preview and its OK button in step with the two inputs. The
 * constructor loads the history, creates the fields, lets _disposer lay them out and find the OK
 * button, and only then calls _maj, which dereferences that button. A text change in either field
 * leads to _maj, which reads both through valeurs, so the preview is built from the same cleaned
 * values that valeurs returns. Picking a history line goes through _choisir, which puts off part
 * of its work until the combo box has done its own.
 */
#include "federation_import/import_dialog.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "application.h"
#include "federation_import/numero.h"
#include "possession.h"
#include "services/paquet.h"
#include "services/reglages/config.h"
#include "texte_ui.h"
#include "xni/unicode.h"

namespace qovi::forms::federation_import {

namespace {

using common3::ui::cree;
using common3::ui::wx;

constexpr int LARGEUR_APERCU = 480;

std::string sans_blancs(const wxString& texte) {
  return std::string(common3::xni::trim(common3::ui::utf8(texte)));
}

}  // namespace

ImportDialog::ImportDialog(wxWindow* parent)
    : Dialogue(parent, wx(std::string(app::TITRE) + " - " + TITRE_IMPORT)),
      historique(db::federation::historique(app::config().preferences())) {
  wxArrayString lignes;
  // Lines go in unsorted, in the order of historique, because _choisir uses the selected index
  // directly as an index into it.
  for (const auto& [numero, court] : historique) lignes.Add(wx(numero + " - " + court));
  trn = cree<wxComboBox>(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(260, -1), lignes);
  trn->SetHint(wx("ex. 60000"));
  trn->SetToolTip(wx("Numéro d'homologation, ou un des derniers tournois importés (liste)"));
  trn->Bind(wxEVT_COMBOBOX, &ImportDialog::_choisir, this);
  nom = cree<wxTextCtrl>(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(260, -1));
  nom->SetHint(wx("ex. OpenEte"));
  trn->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { _maj(); });
  nom->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { _maj(); });
  apercu = cree<wxStaticText>(this, wxID_ANY, wxString());
  apercu->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  // Room for three lines of text plus 6 pixels: with a line height of 16, the minimum height is
  // 54.
  const int h = apercu->GetTextExtent(wx("Xg")).y;
  apercu->SetMinSize(wxSize(LARGEUR_APERCU, 3 * h + 6));
  _disposer();
  _maj();
  trn->SetFocus();
}

void ImportDialog::_disposer() {
  auto* grille = cree<wxFlexGridSizer>(2, 8, 8);
  grille->Add(cree<wxStaticText>(this, wxID_ANY, wx("N° d'homologation :")), 0, wxALIGN_CENTER_VERTICAL);
  grille->Add(trn);
  grille->Add(cree<wxStaticText>(this, wxID_ANY, wx("Nom court du tournoi :")), 0, wxALIGN_CENTER_VERTICAL);
  grille->Add(nom, 1, wxEXPAND);
  wxStdDialogButtonSizer* boutons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
  // CreateStdDialogButtonSizer has just created the button, so it can be found by its id only from
  // here on. _maj uses ok without testing it.
  ok = dynamic_cast<wxButton*>(FindWindow(wxID_OK));
  ok->SetLabel(wx("Télécharger"));
  if (auto* annuler = dynamic_cast<wxButton*>(FindWindow(wxID_CANCEL))) annuler->SetLabel(wx("Annuler"));
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(grille, 0, wxALL, 12);
  boite->Add(apercu, 0, wxLEFT | wxRIGHT, 12);
  boite->Add(boutons, 0, wxEXPAND | wxALL, 12);
  SetSizerAndFit(boite);
  CentreOnParent();
}

std::vector<wxWindow*> ImportDialog::champs_obligatoires() { return {trn, nom}; }

std::pair<std::string, std::string> ImportDialog::valeurs() const {
  std::string numero = sans_blancs(trn->GetValue());
  // A picked line can still hold both parts: "60000 - OpenEte" is cut at the first " - " and gives
  // "60000".
  if (const auto fin = numero.find(" - "); fin != std::string::npos)
    numero = std::string(common3::xni::trim(numero.substr(0, fin)));
  // Digits of another script would reach the address and the file name as they are.
  if (const auto ascii = numero_ascii(numero)) numero = *ascii;
  return {numero, sans_blancs(nom->GetValue())};
}

void ImportDialog::_choisir(wxCommandEvent& evt) {
  const int i = evt.GetSelection();
  if (i < 0 || static_cast<std::size_t>(i) >= historique.size()) return;
  const auto [numero, court] = historique[static_cast<std::size_t>(i)];
  // The combo box writes the list line after this handler: the bare number replaces it afterwards.
  common3::ui::differer(this, [this, numero] { trn->ChangeValue(wx(numero)); });
  nom->SetValue(wx(court));
  // ChangeValue sends no text event, so the refresh is asked for explicitly, and queued after the
  // replacement to read the bare number.
  common3::ui::differer(this, [this] { _maj(); });
}

void ImportDialog::_maj() {
  const auto [numero, court] = valeurs();
  const bool valables = numero_ascii(numero) && !court.empty();
  ok->Enable(valables);
  apercu->SetLabel(valables ? wx(db::federation::url_tournoi(numero) +
                                 "\nFichier proposé : " + db::federation::nom_fichier(numero, court))
                            : wx("Numéro (chiffres) et nom court obligatoires.\n"));
  // The fixed minimum would hide a longer preview from the sizer.
  apercu->InvalidateBestSize();
  // The width follows the text in both directions but not below LARGEUR_APERCU; the height stays
  // as the constructor set it.
  apercu->SetMinSize(wxSize(std::max(LARGEUR_APERCU, apercu->GetBestSize().x), apercu->GetMinSize().y));
  // The sizer measures the client area, so the frame's own thickness is added before comparing
  // with the window size. The window only grows: a need of 530 x 300 in a window of 500 x 320
  // gives 530 x 320.
  const wxSize besoin = GetSizer()->GetMinSize() + (GetSize() - GetClientSize());
  const wxSize actuelle = GetSize();
  if (besoin.x > actuelle.x || besoin.y > actuelle.y)
    SetSize(wxSize(std::max(besoin.x, actuelle.x), std::max(besoin.y, actuelle.y)));
  Layout();
}

}  // namespace qovi::forms::federation_import
