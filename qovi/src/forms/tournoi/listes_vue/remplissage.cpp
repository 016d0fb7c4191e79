#include "tournoi/listes_vue/remplissage.h"

#include <wx/listctrl.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <utility>

namespace qovi::forms {

RemplissageParTours::RemplissageParTours(wxListCtrl* lst) : lst_(lst) {
  minuteur_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    _ecrire_jusqu_a(suivant_ + PAR_TOUR);
    if (en_cours()) minuteur_.StartOnce(1);
  });
}

void RemplissageParTours::lancer(std::size_t n, Ecrire ecrire, std::function<void()> fin) {
  minuteur_.Stop();
  ecrire_ = std::move(ecrire);
  fin_ = {};
  suivant_ = 0;
  n_ = n;
  if (!lst_) return;
  {
    wxWindowUpdateLocker gel(lst_.get());
    lst_->DeleteAllItems();
    for (std::size_t i = 0; i < n; ++i) lst_->InsertItem(static_cast<long>(i), wxString());
  }
  _ecrire_jusqu_a(IMMEDIAT);
  if (!en_cours()) return;  // the caller goes on with the list whole
  fin_ = std::move(fin);
  // A timer rather than a deferred call: the toolkit handles the window's events between two parts.
  minuteur_.StartOnce(1);
}

void RemplissageParTours::terminer() {
  minuteur_.Stop();
  _ecrire_jusqu_a(n_);
}

void RemplissageParTours::_ecrire_jusqu_a(std::size_t fin) {
  fin = std::min(fin, n_);
  if (!lst_ || suivant_ >= fin) return;
  {
    wxWindowUpdateLocker gel(lst_.get());
    // The list may have been emptied by another hand meanwhile.
    const auto lignes = static_cast<std::size_t>(lst_->GetItemCount());
    for (; suivant_ < fin && suivant_ < lignes; ++suivant_) ecrire_(static_cast<long>(suivant_));
    if (suivant_ >= lignes) suivant_ = n_;
  }
  if (!en_cours() && fin_) {
    const auto apres = std::exchange(fin_, {});
    apres();
  }
}

}  // namespace qovi::forms
