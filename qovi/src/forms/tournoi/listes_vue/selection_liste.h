// The selection of a report list, read and set row by row; the generic list of GTK has no shortcut for it.
#pragma once

#include <optional>
#include <vector>

class wxListCtrl;

namespace qovi::forms {

// The first selected row, -1 for none.
long premier_selectionne(const wxListCtrl* lst);
// The selected rows in order.
std::vector<long> lignes_selectionnees(const wxListCtrl* lst);
// The element of `rows` (a list's rows: Refs, boards) on the first selected row; none without one.
std::optional<int> ligne_selectionnee(const wxListCtrl* lst, const std::vector<int>& rows);
// Row `i` alone selected, focused and in view.
void selectionner_seule(wxListCtrl* lst, long i);

}  // namespace qovi::forms
