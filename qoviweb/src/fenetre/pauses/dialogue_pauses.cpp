/*
 * Builds a modal dialog with a check box per tournament and a three-state box that both sums them
 * up and drives them. A toggle on a line recomputes the three-state box; a click on that box
 * writes one value to every line, then recomputes it. choisir_pauses runs the dialog and reads the
 * boxes once it has closed with OK.
 */
#include "pauses/dialogue_pauses.h"

#include <wx/checkbox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <filesystem>

#include "actions/boites.h"
#include "constantes.h"
#include "possession.h"
#include "texte_ui.h"

namespace qw::fenetre {

using common3::ui::cree;
using common3::ui::wx;

namespace {

constexpr const char* AIDE_PAUSES =
    "Tournoi coché : en pause sur les appareils (rondes, saisies, pointage et fiches des joueurs arrêtés ; "
    "ses joueurs restent grisés au pointage). Décocher : reprise.";

}  // namespace

DialoguePauses::DialoguePauses(wxWindow* parent, const LignesPauses& tournois,
                               const std::set<std::string>& pauses)
    : wxDialog(parent, wxID_ANY, wx(std::string(TITRE) + " - Pause par tournoi"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  auto* aide = cree<wxStaticText>(this, wxID_ANY, wx(AIDE_PAUSES));
  aide->Wrap(460);
  colonne->Add(aide, 0, wxALL, 12);

  auto* grille = cree<wxFlexGridSizer>(2, 6, 16);
  const wxColour gris = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  for (const auto& [tag, fichier] : tournois) {
    auto* boite = cree<wxCheckBox>(this, wxID_ANY, wx(tag));
    // A paused tag that has no line gets no box here, so pauses() cannot give it back.
    boite->SetValue(pauses.contains(tag));
    boite->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { _maj_tous(); });
    // Bare pointers: the boxes are children of the dialog, which destroys them with itself.
    cases.emplace_back(tag, boite);
    auto* nom = cree<wxStaticText>(this, wxID_ANY, wx(std::filesystem::path(fichier).filename().string()));
    nom->SetForegroundColour(gris);
    grille->Add(boite, 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(nom, 0, wxALIGN_CENTER_VERTICAL);
  }
  colonne->Add(grille, 1, wxEXPAND | wxLEFT | wxRIGHT, 12);
  colonne->Add(cree<wxStaticLine>(this), 0, wxEXPAND | wxALL, 8);

  // Without wxCHK_ALLOW_3RD_STATE_FOR_USER a click cannot choose the undetermined state; only
  // _maj_tous sets it.
  tous = cree<wxCheckBox>(this, wxID_ANY, wx("Tous"), wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
  tous->SetFont(tous->GetFont().Bold());
  // GTK measured the label before it turned bold.
  tous->SetMinSize(tous->GetBestSize() + wxSize(tous->GetTextExtent(wx("Tous")).x / 4, 0));
  tous->Bind(wxEVT_CHECKBOX, &DialoguePauses::_tous, this);
  colonne->Add(tous, 0, wxLEFT | wxRIGHT, 12);
  if (tournois.empty())
    colonne->Add(cree<wxStaticText>(this, wxID_ANY, wx("Aucun tournoi chargé.")), 0, wxALL, 12);
  colonne->Add(boutons_ok_annuler(*this, "Appliquer"), 0, wxEXPAND | wxALL, 12);
  SetSizerAndFit(colonne);
  // Needs both `cases` filled and `tous` created, hence its place after the layout.
  _maj_tous();
  CentreOnParent();
}

std::set<std::string> DialoguePauses::pauses() const {
  std::set<std::string> choisies;
  for (const auto& [tag, boite] : cases)
    if (boite->GetValue()) choisies.insert(tag);
  return choisies;
}

void DialoguePauses::_maj_tous() {
  std::size_t n = 0;
  for (const auto& c : cases) n += c.second->GetValue() ? 1 : 0;
  // With three lines, n = 3 gives checked, 1 or 2 undetermined, 0 unchecked. With no line, 0 == 0
  // would read as "all checked", which the empty() test prevents.
  tous->Set3StateValue(!cases.empty() && n == cases.size() ? wxCHK_CHECKED
                       : n > 0                             ? wxCHK_UNDETERMINED
                                                           : wxCHK_UNCHECKED);
}

void DialoguePauses::_tous(wxCommandEvent&) {
  // The box already holds its new state when the event arrives. SetValue sends no event, so the
  // lines do not call _maj_tous back.
  const bool cocher = tous->Get3StateValue() != wxCHK_UNCHECKED;
  for (const auto& c : cases) c.second->SetValue(cocher);
  _maj_tous();
}

std::optional<std::set<std::string>> choisir_pauses(wxWindow* parent, const LignesPauses& tournois,
                                                    const std::set<std::string>& pauses) {
  DialoguePauses dialogue(parent, tournois, pauses);
  // nullopt means "change nothing", unlike an empty set, which means that no listed tournament is
  // paused any more.
  if (dialogue.ShowModal() != wxID_OK) return std::nullopt;
  return dialogue.pauses();
}

}  // namespace qw::fenetre
