// What the tab binds at construction beyond its bar: activations open a player's card, focus changes
// reach the main window's tracking.
#include <wx/listctrl.h>

#include "application.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/hote_onglet.h"
#include "tournoi/listes_vue/liste_indispo.h"
#include "tournoi/listes_vue/liste_joueurs.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms {

void TournoiPanel::lier_evenements() {
  li->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) {
    const auto& rows = liste_indispo->rows();
    if (e.GetIndex() >= 0 && e.GetIndex() < static_cast<long>(rows.size()))
      frame.modifier(*this, rows[static_cast<std::size_t>(e.GetIndex())]);
  });
  for (wxListCtrl* lst : {l_ins, l_dispo})
    lst->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this, lst](wxListEvent& e) {
      const auto& rows = listes_joueurs.at(lst == l_ins)->rows();
      if (e.GetIndex() >= 0 && e.GetIndex() < static_cast<long>(rows.size()))
        frame.modifier(*this, rows[static_cast<std::size_t>(e.GetIndex())]);
    });
  // Selecting or deselecting a table: the right pane and the card follow.
  for (const auto type : {wxEVT_LIST_ITEM_SELECTED, wxEVT_LIST_ITEM_DESELECTED})
    lp->Bind(type, [this](wxListEvent& e) {
      e.Skip();
      frame.on_pairing_selected(*this);
    });
  Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& e) {
    e.Skip();
    common3::ui::differer(this, [this] { frame.suivre_focus(); });
  });
  // The generic list of GTK gives the focus to an inner window whose child-focus event does not reach
  // the tab; the list itself is told of the focus.
  for (wxListCtrl* lst : {li, l_ins, l_dispo, lp})
    lst->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
      e.Skip();
      common3::ui::differer(this, [this] { frame.suivre_focus(); });
    });
}

}  // namespace qovi::forms
