// The tie-break comparison: each chosen engine recomputes the standings of the last complete round from
// the same TRF file, and the result window shows them beside the program's, one tab for the standings then
// one per tie-break. Nothing is written to the tournament.
#pragma once

#include <wx/dialog.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fichier/tournoi.h"
#include "tiebreak_comparison/tableaux.h"

class wxCheckBox;
class wxNotebook;
class wxStaticText;

namespace qovi::forms::compare_tiebreaks {

class CompareTiebreaksDialog : public wxDialog {
 public:
  // `comparaisons` not empty; the first gives the round, the rows, the tie-breaks and the TRF file.
  CompareTiebreaksDialog(wxWindow* parent, const db::Tournoi& tournoi, std::vector<Comparaison> comparaisons);

  // Every table again, with or without the rows that agree.
  void _remplir();
  std::vector<const LigneComparaison*> autres(const LigneComparaison& x) const;

  const std::vector<Comparaison> comparaisons;
  std::vector<std::pair<std::string, Tableau*>> pages;
  wxCheckBox* seuls = nullptr;
  wxNotebook* notebook = nullptr;

 private:
  void entete(wxSizer* sizer, const db::Tournoi& tournoi);
  void onglets();

  std::vector<std::map<int, const LigneComparaison*>> par_ref_;
  std::vector<wxStaticText*> remarques_;
};

// The Advanced menu's "Comparer les départages...": the choice, the engine runs under a busy cursor, one
// error box for the engines that failed, then the result window when one succeeded.
void compare_tiebreaks(wxWindow* parent, const db::Tournoi& tournoi);

}  // namespace qovi::forms::compare_tiebreaks
