// The registration page, the family name in capitals, and the club written from the club search.
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

#include "base/champs/choix_codes.h"
#include "base/champs/disposition.h"
#include "club_search/club_search_dialog.h"
#include "player_form/fiche/fiche_joueur.h"
#include "player_form/fiche/mesures.h"
#include "possession.h"
#include "reference/referentiel_texte.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

// Sizes the controls first, then pairs each label with its field in a grid that becomes the page's
// layout. The measures come before the grid because the layout works from the minimum sizes.
void FicheJoueur::_disposer_inscription() {
  ctrl("LabelInscriptionDu")->Hide();
  ctrl("TextInscriptionDu")->Hide();  // its value still goes in and out with the card
  ctrl("LabelInscriptionRegle")->SetLabel(wx("Montant réglé :"));
  for (const char* nom : {"TextAdresse", "TextCP", "TextEMail", "TextCommentaire"}) {
    wxWindow* champ = ctrl(nom);
    // A minimum of 120 lets these fields narrow with the page, while their present height is kept.
    champ->SetMinSize(wxSize(120, champ->GetSize().y));
  }
  // Dade's boxes would cut the labels and the amount in the toolkit's type.
  for (const char* nom :
       {"LabelInscriptionRegle", "LabelAdresse", "LabelCP", "LabelTel", "LabelEMail", "LabelCommentaire"})
    player_form::largeur_du_libelle(ctrl(nom));
  // The sample texts stand for the longest usual content and only set a minimum width; they are
  // not written in the fields.
  player_form::largeur_pour(ctrl<wxControl>("TextInscriptionRegle"), "120.50");
  player_form::largeur_pour(ctrl<wxControl>("TextTel"), "01 43 00 00 00");
  const std::vector<Rangee> rangees = {
      {ctrl("LabelInscriptionRegle"), ligne({ctrl("TextInscriptionRegle")})},
      {ctrl("LabelAdresse"), ctrl("TextAdresse")},
      {ctrl("LabelCP"), ctrl("TextCP")},
      {ctrl("LabelTel"), ligne({ctrl("TextTel")})},
      {ctrl("LabelEMail"), ctrl("TextEMail")},
      {ctrl("LabelCommentaire"), ctrl("TextCommentaire")},
  };
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(grille_libelles(rangees), 1, wxEXPAND | wxALL, 6);
  // The page owns the sizer from here on and deletes it.
  ctrl("TabInscription")->SetSizer(boite);
}

// On leaving the field, "dupont" becomes "DUPONT". ChangeValue sends no text event, so the
// rewriting does not set off the checks again, and Skip lets the control handle its own loss of
// focus.
void FicheJoueur::_nom_majuscules(wxFocusEvent& evt) {
  auto* nom = ctrl<wxTextCtrl>("TextNom");
  nom->ChangeValue(wx(db::majuscules(utf8(nom->GetValue()))));
  evt.Skip();
}

// Only F6 is kept for the search; without Skip the other keys would not reach the field and
// nothing could be typed.
void FicheJoueur::_club_key(wxKeyEvent& evt) {
  if (evt.GetKeyCode() == WXK_F6)
    _choisir_club();
  else
    evt.Skip();
}

void FicheJoueur::_choisir_club() {
  // Destroyed whatever the outcome, also when the club cannot be written.
  std::unique_ptr<ClubSearchDialog, void (*)(ClubSearchDialog*)> dlg(
      cree<ClubSearchDialog>(win), [](ClubSearchDialog* d) { d->Destroy(); });
  // A cancelled search, or one closed without a club, leaves the card as it was.
  if (dlg->ShowModal() == wxID_OK && dlg->club) set_club(*dlg->club);
}

void FicheJoueur::set_club(const db::Fiche& c) {
  ctrl<wxTextCtrl>("TextClub")->SetValue(wx(db::texte(db::champ(c, "Nom"))));
  const db::Valeur& ligue = db::champ(c, "Ligue");
  // A club without a league passes none, not the text of a null value.
  select_code(ctrl<wxChoice>("ComboLigue"),
              db::est_nul(ligue) ? std::nullopt : std::optional<std::string>(db::texte(ligue)));
  club_ref = db::champ(c, "Ref");
}

}  // namespace qovi::forms
