/*
 * Reads and sets the selected rows of a list control by walking its item states. The reading
 * functions start from the first selected row, and the setter uses the collected rows to clear the
 * others before it selects its own.
 */
#include "tournoi/listes_vue/selection_liste.h"

#include <wx/listctrl.h>

namespace qovi::forms {

long premier_selectionne(const wxListCtrl* lst) {
  return lst->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

std::vector<long> lignes_selectionnees(const wxListCtrl* lst) {
  std::vector<long> lignes;
  for (long i = premier_selectionne(lst); i >= 0;
       i = lst->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    lignes.push_back(i);
  return lignes;
}

std::optional<int> ligne_selectionnee(const wxListCtrl* lst, const std::vector<int>& rows) {
  const long i = premier_selectionne(lst);
  if (i < 0 || static_cast<std::size_t>(i) >= rows.size()) return std::nullopt;
  return rows[static_cast<std::size_t>(i)];
}

void selectionner_seule(wxListCtrl* lst, long i) {
  // The rows are collected before a state changes, so clearing one cannot disturb the walk.
  for (long k : lignes_selectionnees(lst))
    if (k != i) lst->SetItemState(k, 0, wxLIST_STATE_SELECTED);
  const long etats = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
  lst->SetItemState(i, etats, etats);
  lst->EnsureVisible(i);
}

}  // namespace qovi::forms
