// The zones of the Rondes page: zones 1 and 2 exactly as wide as their columns, side by side or stacked,
// zone 3 taking the rest; and the size the main window needs for all columns to show.
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/wupdlock.h>

#include "application.h"
#include "services/reglages/config.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms {

namespace {

bool superposees() { return app::config().vrai("zones_superposees"); }

int somme_colonnes(wxListCtrl* lst) {
  int total = 0;
  for (int i = 0; i < lst->GetColumnCount(); ++i) total += lst->GetColumnWidth(i);
  return total;
}

}  // namespace

// Gives the outer width at which all columns show, counting the scroll bar only if the rows exceed
// a page. par_page replaces the visible row count, to measure for a planned height.
int TournoiPanel::_largeur_liste(wxListCtrl* lst, std::optional<int> par_page) {
  const int colonnes = somme_colonnes(lst);
  const int barre = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, lst);
  const int dehors = lst->GetSize().x;
  const int dedans = lst->GetClientSize().x;
  int page = par_page.value_or(0);
  if (page == 0) page = lst->GetClientSize().y > 0 ? lst->GetCountPerPage() : 0;
  // The list has no usable size yet, so the width is estimated with room for a scroll bar.
  if (dehors <= 0 || page <= 0) return colonnes + barre + 8;
  // The border includes the scroll bar when one shows, so it is taken out and added back only if
  // needed. Outer 320, inner 299 and bar 17 give 21 - 17 = 4; with columns of 280 the result is
  // 301 for 30 rows on a page of 20, and 284 for 15 rows.
  int bord = dehors - dedans;
  if (bord > barre) bord -= barre;
  return colonnes + bord + (lst->GetItemCount() > page ? barre : 0);
}

void TournoiPanel::_ajuster_sash() {
  // Calls are often deferred, so the tab may have closed or lost its split since.
  if (common3::ui::fenetre_fermee(this) || !split_ext->IsSplit()) return;
  const int W = split_ext->GetClientSize().x;
  if (W <= 0) return;
  const int mini = split_ext->GetMinimumPaneSize();
  const int sash = split_ext->GetSashSize();
  largeur_tables = _largeur_liste(lp);
  const int w1 = _largeur_liste(li);
  const int w2 = _largeur_liste(l_dispo);
  const bool empilees = split_int->GetSplitMode() == wxSPLIT_HORIZONTAL;
  const int besoin = empilees ? std::max(w1, w2) : w1 + split_int->GetSashSize() + w2;
  // Zone 3 gets its width first, and the left side never exceeds its need. With W = 1000, tables
  // 600, sash 5, minimum 100 and need 455, the left side gets 395.
  const int gauche = std::min(std::max(W - largeur_tables - sash, mini), besoin);
  split_ext->SetSashPosition(gauche);
  if (split_int->IsSplit()) {
    if (!empilees) {
      // When short of room, zones 1 and 2 shrink in proportion: widths 150 and 300 in 395 give
      // zone 1 395 * 150 / 450 = 131. The max avoids a division by zero.
      const int z1 = gauche >= besoin ? w1 : gauche * w1 / std::max(w1 + w2, 1);
      split_int->SetSashPosition(std::max(z1, split_int->GetMinimumPaneSize()));
    } else if (!_sash_regle) {
      // Stacked, the upper zone gets two thirds of the height once per layout; _sash_regle then
      // leaves the sash where the user moves it.
      const int h = split_int->GetClientSize().y;
      if (h > 0) split_int->SetSashPosition(std::max(2 * h / 3, split_int->GetMinimumPaneSize()));
    }
  }
  _sash_regle = true;
}

void TournoiPanel::_decouper_zones() {
  const bool empilees = superposees();
  if (split_int->IsSplit()) split_int->Unsplit();
  // Unsplit hides the pane it removes, so both are shown again before the new split.
  pz1->Show();
  pz2->Show();
  if (empilees)
    split_int->SplitHorizontally(pz2, pz1);
  else
    split_int->SplitVertically(pz1, pz2);
  split_int->SetSashGravity(empilees ? 0.65 : 0.35);
  sb1->Show(!empilees);
  sb2->Show(!empilees);
  sb12->Show(empilees);
  pz1->Layout();
  pz2->Layout();
  pz12->Layout();
}

void TournoiPanel::disposer_zones() {
  const bool empilees = superposees();
  if (split_int->IsSplit() && (split_int->GetSplitMode() == wxSPLIT_HORIZONTAL) == empilees &&
      sb12->IsShown() == empilees)
    return;
  {
    wxWindowUpdateLocker gel(this);
    _decouper_zones();
  }
  // A new layout has its sash placed afresh, once the pending sizes are settled.
  _sash_regle = false;
  common3::ui::differer(this, [this] { _ajuster_sash(); });
}

void TournoiPanel::_zones() {
  if (!split_int->IsSplit()) _decouper_zones();
  if (!split_ext->IsSplit()) split_ext->SplitVertically(pz12, pz3);
  _sash_regle = false;
  common3::ui::differer(this, [this] { _ajuster_sash(); });
}

std::optional<int> TournoiPanel::ecart_largeur(std::optional<int> nb_tables) {
  const int W = split_ext->GetClientSize().x;
  // largeur_tables is still 0 until _ajuster_sash has measured once, so no answer is given before
  // that.
  if (W <= 0 || largeur_tables == 0) return std::nullopt;
  largeur_tables = _largeur_liste(lp, nb_tables);
  const int w1 = _largeur_liste(li);
  const int w2 = _largeur_liste(l_dispo);
  const bool empilees = split_int->GetSplitMode() == wxSPLIT_HORIZONTAL;
  const int besoin = empilees ? std::max(w1, w2) : w1 + split_int->GetSashSize() + w2;
  // Positive is the width missing, negative the width to spare: 455 + 5 + 600 - 1000 = 60.
  return besoin + split_ext->GetSashSize() + largeur_tables - W;
}

std::optional<int> TournoiPanel::ecart_hauteur(int nb_tables) {
  const int H = lp->GetClientSize().y;
  if (H <= 0) return std::nullopt;
  int ligne = 0;
  int haut = 0;
  wxRect r;
  if (lp->GetItemCount() > 0 && lp->GetItemRect(0, r)) {
    ligne = r.height;
    haut = r.y;
  } else {
    // Without a row to measure, the row height and header are estimated from the font.
    ligne = lp->GetCharHeight() + 6;
    haut = ligne + 4;
  }
  // With rows of 20 starting at 24, ten tables in a height of 200 lack 24 + 200 + 2 - 200 = 26.
  return haut + nb_tables * ligne + 2 - H;
}

}  // namespace qovi::forms
