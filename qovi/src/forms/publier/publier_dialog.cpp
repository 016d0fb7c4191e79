/*
 * Builds the form from the tournament's stored settings and turns its controls back into a
 * ChoixPublication. choix() reads the controls anew at each call, so _valider() checks the same
 * values that the caller fetches once the dialog has ended with OK. Nothing typed here is written
 * back to the settings.
 */
#include "publier/publier_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "base/dialogues/fin_dialogue.h"
#include "base/dialogues/boites.h"
#include "evenement/controles/champ_mot_de_passe.h"
#include "federation_import/numero.h"
#include "possession.h"
#include "publication/parametres/parametres_publication.h"
#include "texte_ui.h"
#include "xni/unicode.h"

namespace qovi::forms::publier {

namespace fs = std::filesystem;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

constexpr int BORD = 12;
// The display choices, in the list's order.
constexpr int AFFICHAGE_INCHANGE = 0;
constexpr int AFFICHAGE_OUI = 1;
constexpr int AFFICHAGE_NON = 2;

// Fills one row of the two-column grid, label then field; anything else added to the grid between
// two calls would shift the pairs.
void ligne(wxWindow* parent, wxFlexGridSizer* grille, const char* libelle, wxWindow* champ) {
  grille->Add(cree<wxStaticText>(parent, wxID_ANY, wx(libelle)), 0, wxALIGN_CENTER_VERTICAL);
  grille->Add(champ, 1, wxEXPAND);
}

}  // namespace

PublierDialog::PublierDialog(wxWindow* parent, const fs::path& tournoi, const std::string& nom,
                             const std::string& numero_tournoi)
    : wxDialog(parent, wxID_ANY, wx("Publier sur le site fédéral")) {
  // The controls are created in reading order, which is also the order the Tab key follows.
  numero = cree<wxTextCtrl>(this, wxID_ANY, wx(numero_tournoi));
  mdp = cree<common3::ui::ChampMotDePasse>(this, 160);
  mdp->ChangeValue(wx(db::publication::mot_de_passe_tournoi(tournoi)));
  wxArrayString choix_affichage;
  for (const char* c : {"Ne pas changer", "Afficher le tournoi", "Ne pas afficher le tournoi"})
    choix_affichage.Add(wx(c));
  affichage = cree<wxChoice>(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, choix_affichage);
  affichage->SetSelection(AFFICHAGE_INCHANGE);
  nettoyer = cree<wxCheckBox>(this, wxID_ANY, wx("Envoyer sans les données privées des joueurs"));
  nettoyer->SetValue(db::publication::nettoyage_active(tournoi));
  manuel = cree<wxCheckBox>(this, wxID_ANY, wx("Imposer le classement de Qovi (départage manuel)"));
  manuel->SetValue(db::publication::departage_manuel_actif(tournoi));

  auto* grille = cree<wxFlexGridSizer>(2, 8, 8);
  // Columns count from 0: the fields take the extra width, the labels keep theirs.
  grille->AddGrowableCol(1);
  ligne(this, grille, "Numéro d'homologation :", numero);
  ligne(this, grille, "Mot de passe du tournoi :", mdp);
  ligne(this, grille, "Affichage sur le site :", affichage);

  auto* racine = cree<wxBoxSizer>(wxVERTICAL);
  auto* titre = cree<wxStaticText>(this, wxID_ANY, wx("Tournoi : " + nom));
  titre->SetFont(titre->GetFont().Bold());
  racine->Add(titre, 0, wxALL, BORD);
  racine->Add(grille, 0, wxEXPAND | wxLEFT | wxRIGHT, BORD);
  racine->Add(nettoyer, 0, wxLEFT | wxRIGHT | wxTOP, BORD);
  racine->Add(manuel, 0, wxLEFT | wxRIGHT | wxTOP, BORD);
  auto* boutons = cree<wxBoxSizer>(wxHORIZONTAL);
  auto* envoyer = cree<wxButton>(this, wxID_OK, wx("&Publier"));
  envoyer->SetDefault();
  // The handler does not skip the event, so wxDialog's own closing on wxID_OK does not run and a
  // refused form stays open.
  envoyer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _valider(); });
  boutons->Add(envoyer, 0, wxLEFT, 6);
  // Needs no handler: wxDialog ends by itself on this identifier.
  boutons->Add(cree<wxButton>(this, wxID_CANCEL, wx("Annuler")), 0, wxLEFT, 6);
  racine->Add(boutons, 0, wxALIGN_RIGHT | wxALL, BORD);
  SetSizerAndFit(racine);
  CentreOnParent();
}

ChoixPublication PublierDialog::choix() const {
  ChoixPublication c;
  // A number that numero_ascii() refuses becomes the empty string, which _valider() treats like a
  // missing one. The password below is taken as typed, blanks included.
  c.numero = federation_import::numero_ascii(common3::xni::trim(utf8(numero->GetValue()))).value_or("");
  c.mot_de_passe = utf8(mdp->GetValue());
  const int a = affichage->GetSelection();
  // Index 1 gives true and 2 gives false; 0, or -1 when nothing is selected, leaves `affiche`
  // none.
  if (a == AFFICHAGE_OUI || a == AFFICHAGE_NON) c.affiche = a == AFFICHAGE_OUI;
  c.nettoyer = nettoyer->GetValue();
  c.manuel = manuel->GetValue();
  return c;
}

void PublierDialog::_valider() {
  const ChoixPublication c = choix();
  // The number is judged first, so a form left blank reports only the number. Each refusal returns
  // with the dialog open and the entries kept.
  if (c.numero.empty()) return error(this, "Numéro d'homologation manquant ou invalide.", "Publication");
  if (c.mot_de_passe.empty()) return error(this, "Mot de passe du tournoi manquant.", "Publication");
  terminer(*this, wxID_OK);
}

}  // namespace qovi::forms::publier
