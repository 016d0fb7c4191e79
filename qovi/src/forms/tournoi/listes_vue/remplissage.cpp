#include "tournoi/listes_vue/remplissage.h"

#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <utility>

namespace qovi::forms {

// Idle time rather than a timer: the timers of two lists, always due, kept the toolkit from its redraws,
// which hold its events back until they are done.
RemplissageParTours::RemplissageParTours(wxListCtrl* lst) : lst_(lst) {
  if (lst) lst->Bind(wxEVT_IDLE, &RemplissageParTours::_au_repos, this);
}

RemplissageParTours::~RemplissageParTours() {
  if (lst_) lst_->Unbind(wxEVT_IDLE, &RemplissageParTours::_au_repos, this);
}

void RemplissageParTours::_au_repos(wxIdleEvent& e) {
  e.Skip();
  if (!en_cours()) return;
  _ecrire_jusqu_a(suivant_ + PAR_TOUR);
  if (en_cours()) e.RequestMore();
}

void RemplissageParTours::lancer(std::size_t n, Ecrire ecrire, std::function<void()> fin) {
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
  wxWakeUpIdle();
}

void RemplissageParTours::terminer() { _ecrire_jusqu_a(n_); }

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
