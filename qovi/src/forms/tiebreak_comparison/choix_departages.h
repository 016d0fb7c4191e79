// Before a tie-break comparison: the engines able to recompute the standings, and the dialog in which the
// arbiter checks engines and keeps the tournament's tie-breaks or chooses others. The last confirmed choice
// is remembered in the user preferences, for every tournament alike.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine_comparison/choix_moteurs_dialog.h"
#include "fichier/tournoi.h"

class wxRadioButton;

namespace qovi::forms {
class LignesDepartages;
}

namespace qovi::forms::compare_tiebreaks {

using Moteurs = std::vector<std::pair<std::string, std::string>>;  // section of qovi.xni, tie-break command
using Departages = std::vector<std::string>;

// The sections that declare a tie-break command, else the [matchloom] program with its default command;
// empty when qovi.xni is missing or broken. Never throws for the settings file.
Moteurs moteurs();

class ChoixDepartagesDialog : public ChoixMoteursDialog {
 public:
  // `precedents` none: every engine checked; `choix_precedent` none: the tournament's tie-breaks.
  ChoixDepartagesDialog(wxWindow* parent, const Noms& noms, const std::optional<Noms>& precedents,
                        Departages du_tournoi, std::optional<Departages> choix_precedent);

  // The rows that hold a tie-break, in order, repeats kept.
  Departages departages_choisis() const;
  // None for the tournament's own.
  std::optional<Departages> departages() const;

  Departages du_tournoi;
  std::optional<Departages> choix_precedent;
  wxRadioButton* tournoi = nullptr;
  wxRadioButton* autres = nullptr;
  LignesDepartages* lignes_dep = nullptr;

 protected:
  wxSizer* _supplement() override;
  std::string _probleme() override;
};

// The engines chosen, in the order of `moteurs()`, and the tie-breaks (none: the tournament's). Nothing
// chosen, cancelled or no engine, gives ({}, none); the preferences change only on confirmation.
std::pair<Moteurs, std::optional<Departages>> choisir(wxWindow* parent, const db::Tournoi& tournoi);

}  // namespace qovi::forms::compare_tiebreaks
