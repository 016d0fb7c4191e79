/*
 * Shows prepared comparison results in a two-page window. The constructor first merges the current
 * pairings and the engines' results into one ordered list of sources, from which the names and the
 * game rows derive. Both pages work on these same lists, so a source keeps its position
 * throughout. The detail page must be filled first, because its counts of minority cells and
 * disagreements feed the summary. The window is sized last, from the grids that the two pages have
 * created.
 */
#include "engine_comparison/compare_engines_dialog.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>
#include <stdexcept>

#include "avis/onglets.h"
#include "bureau.h"
#include "fichier/tournoi.h"
#include "possession.h"
#include "services/paquet.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::cree;
using common3::ui::wx;

namespace {

// Puts the current pairings first, or leaves them out when the round has none. A name already
// present has its outcome replaced in place, so each name appears once and keeps its first
// position.
CompareEnginesDialog::Sources sources_de(const CompareEnginesDialog::Paires& actuels,
                                         const CompareEnginesDialog::Sources& resultats) {
  CompareEnginesDialog::Sources sources;
  if (!actuels.empty()) sources.emplace_back(comparaison::ACTUEL, actuels);
  for (const auto& [nom, issue] : resultats) {
    auto it = std::find_if(sources.begin(), sources.end(), [&](const auto& s) { return s.first == nom; });
    if (it == sources.end())
      sources.emplace_back(nom, issue);
    else
      it->second = issue;
  }
  return sources;
}

// Turns each source's list of tables into a map for lookup by game. Without any tables the result
// is empty, which callers of the dialog rely on when they give no placements.
std::map<std::string, CompareEnginesDialog::Placements> placements(
    const std::optional<CompareEnginesDialog::TablesResultat>& tables) {
  std::map<std::string, CompareEnginesDialog::Placements> r;
  if (tables)
    for (const auto& [nom, liste] : *tables) r[nom] = {liste.begin(), liste.end()};
  return r;
}

wxSizer* rangee_boutons(CompareEnginesDialog& d) {
  auto* out = cree<wxButton>(&d, wxID_ANY, wx("Dossier « out »"));
  out->SetToolTip(wx("Fichiers TRF et produits de chaque moteur : <tournoi>_R<n>_<moteur>.trf / .trf.out"));
  out->Bind(wxEVT_BUTTON, [&d](wxCommandEvent&) { d.ouvrir_out(); });
  auto* rangee = cree<wxBoxSizer>(wxHORIZONTAL);
  rangee->Add(out);
  rangee->AddStretchSpacer();
  // The standard cancel identifier lets wxWidgets close the dialog from this button and from the
  // Escape key, with no handler here.
  rangee->Add(cree<wxButton>(&d, wxID_CANCEL, wx("Fermer")));
  return rangee;
}

}  // namespace

CompareEnginesDialog::CompareEnginesDialog(wxWindow* parent, const db::Tournoi& tournoi, int ronde,
                                           const Paires& actuels, const Sources& resultats,
                                           const std::optional<Durees>& durees,
                                           const std::optional<TablesResultat>& tables)
    : wxDialog(parent, wxID_ANY,
               wx(std::string(app::TITRE) + " - Comparer les moteurs (ronde " + std::to_string(ronde) + ")"),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      tournoi(tournoi) {
  // An engine that failed stays in the list with its message in place of pairings, so it still
  // gets a column and a row.
  const Sources sources = sources_de(actuels, resultats);
  std::vector<std::string> noms;
  for (const auto& [nom, issue] : sources) noms.push_back(nom);
  const auto lignes = comparaison::_lignes(tournoi, ronde, sources);
  classeur = cree<wxNotebook>(this, wxID_ANY);
  auto* synthese = cree<wxPanel>(classeur);
  auto* detail = cree<wxPanel>(classeur);
  // `this->` is needed because the parameter hides the member of the same name.
  this->tables = placements(tables);
  const auto [minorite, differences] = _detail(detail, tournoi, ronde, sources, noms, lignes);
  _synthese(synthese, ronde, sources, noms, lignes, minorite, differences, durees.value_or(Durees{}));
  // The summary is added first and selected, although it was filled second.
  classeur->AddPage(synthese, wx("Synthèse"), true);
  classeur->AddPage(detail, wx("Détail"));
  onglets = std::make_unique<common3::ui::MarqueOnglets>(classeur);

  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  colonne->Add(classeur, 1, wxEXPAND | wxALL, 10);
  colonne->Add(rangee_boutons(*this), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizer(colonne);
  int largeur = 380 + 80;
  // Starts at 1, so the first column's own size isn't read; the fixed 460 covers it. Source
  // columns of 90, 90, 90 and 117 give 847. A single one of 90 gives 550, which is raised to 760
  // unless the summary needs more.
  for (int k = 1; k <= static_cast<int>(noms.size()); ++k) largeur += grille->GetColSize(k);
  largeur = std::max(largeur, largeur_synthese + 80);
  SetSize(wxSize(std::clamp(largeur, 760, 1200), 640));
  CentreOnParent();
}

// Defined here, where `MarqueOnglets` is complete: the header only declares it, and a `unique_ptr`
// can't delete an incomplete type.
CompareEnginesDialog::~CompareEnginesDialog() = default;

void CompareEnginesDialog::ouvrir_out() {
  // Left to the program's handling of unexpected errors, which logs it; the dialog stays as it is.
  const auto out = tournoi.path().parent_path() / "out";
  if (!common3::ui::bureau().ouvrir_dossier(out))
    throw std::runtime_error("Ouverture impossible du dossier " + out.string());
}

}  // namespace qovi::forms
