// The players the base knows under another name, submitted together: a ticked player is updated, his name
// included; an unticked one is left as he is.
#pragma once

#include <wx/dialog.h>

#include <vector>

class wxListCtrl;

namespace qovi::app::tournament_update {
struct Changement;
}

namespace qovi::forms::tournament_update {

using Records = std::vector<const app::tournament_update::Changement*>;

class ConfirmationNomsDialog : public wxDialog {
 public:
  ConfirmationNomsDialog(wxWindow* parent, const Records& changements);

  void _cocher(bool oui);
  // The records whose row is unticked, in list order.
  Records refuses() const;

  Records changements;
  wxListCtrl* liste = nullptr;
};

// The refused records: the same records as given. Without any, no window.
Records confirmer_noms(wxWindow* parent, const Records& changements);

}  // namespace qovi::forms::tournament_update
