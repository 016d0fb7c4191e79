#include "evenement/controles/champ_mot_de_passe.h"

#include <wx/settings.h>
#include <wx/sizer.h>

#include "avis/noms_accessibles_gtk.h"
#include "evenement/hote.h"
#include "evenement/controles/icones_dessinees.h"
#include "possession.h"
#include "texte_ui.h"

namespace common3::ui {

ChampMotDePasse::ChampMotDePasse(wxWindow* parent, int largeur) : wxPanel(parent) {
  masque =
      cree<wxTextCtrl>(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(largeur, -1), wxTE_PASSWORD);
  clair = cree<wxTextCtrl>(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(largeur, -1));
  clair->Hide();
  const int taille = FromDIP(16);
  const wxColour couleur = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
  icones[true] = icone_oeil(taille, false, couleur);
  icones[false] = icone_oeil(taille, true, couleur);
  bouton =
      cree<wxBitmapButton>(this, wxID_ANY, icones[false], wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  bouton->Bind(wxEVT_BUTTON, &ChampMotDePasse::_basculer, this);
  _infobulle();
  auto* ligne = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne->Add(masque, 0, wxALIGN_CENTER_VERTICAL);
  ligne->Add(clair, 0, wxALIGN_CENTER_VERTICAL);
  ligne->Add(bouton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  SetSizer(ligne);
}

void ChampMotDePasse::_infobulle() {
  bouton->SetToolTip(wx(traduit(visible ? "Masquer le mot de passe" : "Afficher le mot de passe")));
  nommer_bouton(bouton);
}

void ChampMotDePasse::_basculer(wxCommandEvent&) {
  wxTextCtrl* ancien = _actif();
  visible = !visible;
  wxTextCtrl* nouveau = _actif();
  nouveau->ChangeValue(ancien->GetValue());
  ancien->Hide();
  nouveau->Show();
  bouton->SetBitmap(icones[visible]);
  _infobulle();
  Layout();
  nouveau->SetFocus();
  nouveau->SetInsertionPointEnd();
}

wxString ChampMotDePasse::GetValue() const { return _actif()->GetValue(); }

void ChampMotDePasse::ChangeValue(const wxString& texte) {
  masque->ChangeValue(texte);
  clair->ChangeValue(texte);
}

void ChampMotDePasse::SetValue(const wxString& texte) {
  ChangeValue(texte);
  _actif()->SetValue(texte);
}

void ChampMotDePasse::SetToolTip(const wxString& texte) {
  for (wxTextCtrl* champ : champs()) champ->SetToolTip(texte);
}

void ChampMotDePasse::SetFocus() { _actif()->SetFocus(); }

}  // namespace common3::ui
