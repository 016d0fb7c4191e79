/*
 * Turns the selected lines of the tab's lists into player Refs or a board. Each list view keeps a
 * vector of values in line order, so a selected line index is looked up there; a board number is
 * then searched in the pairings of the active round. Nothing is kept between calls, so an answer
 * holds for the selection at that moment.
 */
#include "tournoi/actions/ecriture/selection.h"
#include "tournoi/listes_vue/selection_liste.h"

#include <wx/listctrl.h>

#include "tournoi/actions/onglet_actions.h"
#include "tournoi/listes_vue/liste_indispo.h"
#include "tournoi/listes_vue/liste_joueurs.h"
#include "tournoi/listes_vue/liste_tables.h"
#include "tournoi/onglet/tournoi_panel.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {

bool inscrits(OngletActions& o) { return o.page() == PAGE_JOUEURS; }

std::vector<int> refs_selection(const wxListCtrl* lst, const std::vector<int>& rows) {
  std::vector<int> refs;
  for (long i : lignes_selectionnees(lst))
    if (i < static_cast<long>(rows.size())) refs.push_back(rows[static_cast<std::size_t>(i)]);
  return refs;
}

std::vector<int> refs_joueurs(OngletActions& o) {
  return refs_selection(o.lj(), o.liste_joueurs(inscrits(o)).rows());
}

std::optional<int> ref_joueur(OngletActions& o) {
  const std::vector<int> refs = refs_joueurs(o);
  return refs.empty() ? std::nullopt : std::optional<int>(refs.front());
}

std::vector<int> refs_indispo(OngletActions& o) { return refs_selection(o.li(), o.liste_indispo().rows()); }

std::optional<int> ref_indispo(OngletActions& o) {
  const std::vector<int> refs = refs_indispo(o);
  return refs.empty() ? std::nullopt : std::optional<int>(refs.front());
}

std::optional<db::Appariement> appariement(OngletActions& o) {
  const int ronde = o.t().ronde_active();
  if (o.page() != PAGE_RONDES || ronde == 0) return std::nullopt;
  const long i = premier_selectionne(o.lp());
  const auto& rows = o.liste_tables().rows();
  if (i < 0 || static_cast<std::size_t>(i) >= rows.size()) return std::nullopt;
  // The rows hold board numbers, not positions in the pairings, hence the search by number.
  for (const db::Appariement& a : o.t().appariements(ronde))
    if (a.board == rows[static_cast<std::size_t>(i)]) return a;
  return std::nullopt;
}

std::optional<db::Appariement> table_de(const db::Tournoi& t, int ronde, int blanc) {
  for (const db::Appariement& a : t.appariements(ronde))
    if (a.blanc->ref == blanc) return a;
  return std::nullopt;
}

}  // namespace qovi::forms
