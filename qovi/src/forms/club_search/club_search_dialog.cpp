/*
 * Runs the club search as a modal dialog on the generated form. The order in the constructor
 * counts: construire must have made the controls before "PanelClub" is looked up, and the search
 * is set up before its filter takes the focus.
 */
#include "club_search/club_search_dialog.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "base/dialogues/fin_dialogue.h"
#include "base/dialogues/boites.h"
#include "club_search/formulaire/club_search_form.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::cree;
using common3::ui::wx;

// The form fills the panel "MainPanel", as in every dialog built on a generated form; it has no buttons.
ClubSearchDialog::ClubSearchDialog(wxWindow* parent)
    : Dialogue(parent, titre_boite(_(ClubSearch::TITRE)), wxDEFAULT_DIALOG_STYLE, wx("ClubSearch")) {
  panneau_ =
      cree<wxPanel>(this, wxID_ANY, wxDefaultPosition, ClubSearch::TAILLE, wxTAB_TRAVERSAL, wx("MainPanel"));
  // Keeps the form's size when SetSizerAndFit fits the dialog to its content.
  panneau_->SetMinSize(ClubSearch::TAILLE);
  ClubSearch::construire(panneau_);
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  colonne->Add(panneau_, 1, wxEXPAND);
  SetSizerAndFit(colonne);

  wxWindow* place = ctrl("PanelClub");
  _init_recherche(place, place, "Ecrire le club dans la fiche");
  filtre->SetFocus();
}

void ClubSearchDialog::valider() {
  auto choisi = selection();
  // Without a selection the dialog stays open.
  if (!choisi) return;
  // Stored before the dialog ends, so that the caller finds it when ShowModal returns.
  club = std::move(choisi);
  terminer(*this, wxID_OK);
}

}  // namespace qovi::forms
