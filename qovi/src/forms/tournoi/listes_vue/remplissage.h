// A long report list written a part at a time: the rows of a fill are inserted at once, the cells of the
// first ones written at once too, those of the others a part per turn of the event loop, once it has
// nothing else to do, so that the window keeps answering while a field of thousands of players is listed
// (the generic list measures every cell it is given). Each row's writer holds its own texts: nothing reads
// a model from the event loop.
#pragma once

#include <wx/weakref.h>

#include <cstddef>
#include <functional>

class wxIdleEvent;
class wxListCtrl;

namespace qovi::forms {

class RemplissageParTours {
 public:
  // More rows than a screen shows; a part costs a small fraction of a second.
  static constexpr std::size_t IMMEDIAT = 300;
  static constexpr std::size_t PAR_TOUR = 300;
  using Ecrire = std::function<void(long ligne)>;

  explicit RemplissageParTours(wxListCtrl* lst);
  ~RemplissageParTours();
  RemplissageParTours(const RemplissageParTours&) = delete;
  RemplissageParTours& operator=(const RemplissageParTours&) = delete;

  // The list emptied, `n` rows inserted, each written by `ecrire`; `fin` once the last part is written
  // from the event loop (never when every row was written at once). What an earlier fill had left to
  // write is dropped.
  void lancer(std::size_t n, Ecrire ecrire, std::function<void()> fin = {});
  // What is left written now: before a row is rewritten in place.
  void terminer();
  bool en_cours() const { return suivant_ < n_; }

 private:
  void _ecrire_jusqu_a(std::size_t fin);
  void _au_repos(wxIdleEvent& e);

  wxWeakRef<wxListCtrl> lst_;
  std::size_t suivant_ = 0;
  std::size_t n_ = 0;
  Ecrire ecrire_;
  std::function<void()> fin_;
};

}  // namespace qovi::forms
