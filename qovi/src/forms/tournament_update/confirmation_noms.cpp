/*
 * Shows the players whose name differs in the base as a list with tick boxes, and returns those
 * the user refuses. confirmer_noms opens the dialog, which starts with each row ticked, and reads
 * the unticked rows after OK. Rows and records share the same index, so the list must keep the
 * order it was filled in.
 */
#include "tournament_update/confirmation_noms.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <string>

#include "possession.h"
#include "services/paquet.h"
#include "texte_ui.h"
#include "tournament_update/resultat.h"

namespace qovi::forms::tournament_update {

using common3::ui::cree;
using common3::ui::wx;

namespace {

std::string entete(std::size_t n) {
  const bool pluriel = n > 1;
  return std::to_string(n) + " joueur" + (pluriel ? "s" : "") + " du tournoi correspond" +
         (pluriel ? "ent" : "") +
         " à un joueur de la base sous un autre nom.\nCochez ceux à mettre à jour (nom compris) ; les "
         "joueurs "
         "décochés ne sont pas modifiés.";
}

}  // namespace

// The records are pointers that the dialog copies but does not own: the Changement objects must
// outlive it.
ConfirmationNomsDialog::ConfirmationNomsDialog(wxWindow* parent, const Records& changements_)
    : wxDialog(parent, wxID_ANY, wx(std::string(app::TITRE) + " - Mise à jour des noms"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      changements(changements_) {
  const int n = static_cast<int>(changements.size());
  auto* titre = cree<wxStaticText>(this, wxID_ANY, wx(entete(changements.size())));
  // The height follows the row count up to a ceiling: 1 row gives 80 + 22 = 102, while 13 rows
  // give 366, cut to 360.
  liste = cree<wxListCtrl>(this, wxID_ANY, wxDefaultPosition, wxSize(710, std::min(80 + 22 * n, 360)),
                           wxLC_REPORT);
  // Needed before the CheckItem calls below, which have no box to tick otherwise.
  liste->EnableCheckBoxes();
  const std::pair<const char*, int> colonnes[] = {
      {"Dans le tournoi", 230}, {"Dans la base", 230}, {"Code FFE", 90}, {"FIDE ID", 90}};
  for (int i = 0; i < 4; ++i)
    liste->InsertColumn(i, wx(colonnes[i].first), wxLIST_FORMAT_LEFT, colonnes[i].second);
  for (int i = 0; i < n; ++i) {
    const auto& c = *changements[static_cast<std::size_t>(i)];
    liste->InsertItem(i, wx(c.nom));
    liste->SetItem(i, 1, wx(c.nom_base));
    liste->SetItem(i, 2, wx(c.nr_ffe));
    liste->SetItem(i, 3, wx(c.fide_id));
    liste->CheckItem(i, true);
  }

  auto* tout = cree<wxButton>(this, wxID_ANY, wx("Tout cocher"));
  auto* rien = cree<wxButton>(this, wxID_ANY, wx("Tout décocher"));
  auto* ok = cree<wxButton>(this, wxID_OK, wx("Mettre à jour"));
  // With the cancel identifier, Escape and the window's close button end the dialog as this button
  // does.
  auto* aucun = cree<wxButton>(this, wxID_CANCEL, wx("Aucun"));
  ok->SetDefault();
  tout->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _cocher(true); });
  rien->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _cocher(false); });

  auto* rangee = cree<wxBoxSizer>(wxHORIZONTAL);
  rangee->Add(tout, 0);
  rangee->Add(rien, 0, wxLEFT, 6);
  rangee->AddStretchSpacer();
  rangee->Add(ok, 0);
  rangee->Add(aucun, 0, wxLEFT, 6);
  auto* principal = cree<wxBoxSizer>(wxVERTICAL);
  principal->Add(titre, 0, wxALL, 10);
  // The one item with a vertical proportion, so the list takes the height gained when the window
  // is enlarged.
  principal->Add(liste, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  principal->Add(rangee, 0, wxEXPAND | wxALL, 10);
  SetSizer(principal);
  Fit();
  CentreOnParent();
}

void ConfirmationNomsDialog::_cocher(bool oui) {
  for (long i = 0; i < liste->GetItemCount(); ++i) liste->CheckItem(i, oui);
}

Records ConfirmationNomsDialog::refuses() const {
  Records r;
  for (std::size_t i = 0; i < changements.size(); ++i)
    if (!liste->IsItemChecked(static_cast<long>(i))) r.push_back(changements[i]);
  return r;
}

// Any result but OK refuses the whole list, whatever the ticks were at that moment. An empty
// result therefore means that nothing was refused, or that there was nothing to ask.
Records confirmer_noms(wxWindow* parent, const Records& changements) {
  if (changements.empty()) return {};
  ConfirmationNomsDialog dialogue(parent, changements);
  return dialogue.ShowModal() == wxID_OK ? dialogue.refuses() : changements;
}

}  // namespace qovi::forms::tournament_update
