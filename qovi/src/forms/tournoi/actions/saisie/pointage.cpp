/*
 * Toggles the "Ok" mark of players, either for a list of refs or from a mouse click on that cell.
 * A click is converted to list coordinates, resolved to a row and column, then to a player ref,
 * which goes through the same toggle as a batch. Each toggle checks the state, writes the opposite
 * value, and repaints just that cell, so rows are found again by ref rather than by remembered
 * index.
 */
#include "tournoi/actions/saisie/pointage.h"
#include "tournoi/listes_vue/selection_liste.h"

#include <wx/listctrl.h>

#include <algorithm>
#include <utility>
#include <string_view>
#include <typeinfo>

#include "base/dialogues/boites.h"
#include "fichier/tournoi.h"
#include "saisie/saisies.h"
#include "tournoi/actions/saisie/absences.h"
#include "tournoi/actions/ecriture/ecriture.h"
#include "tournoi/actions/onglet_actions.h"
#include "tournoi/listes/colonnes.h"
#include "tournoi/listes_vue/liste_joueurs.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms {

namespace {

bool pointe(const db::Joueur& j) { return db::vrai(db::champ(j.fiche, "Pointe")); }

long rang(const std::vector<int>& rows, int ref) {
  const auto it = std::find(rows.begin(), rows.end(), ref);
  return it == rows.end() ? -1 : static_cast<long>(it - rows.begin());
}

// Only the "Ok" cell changes: filters, sorts and counts wait for the next refresh.
void montrer_pointage(OngletActions& o, int ref) {
  ListeJoueurs& liste = o.liste_joueurs(inscrits(o));
  const db::Joueur* j = o.t().joueur(ref);
  const long i = rang(liste.rows(), ref);
  if (j && i >= 0) liste.colonnes().set(i, C_OK, "", liste.images.coche[pointe(*j) ? 1 : 0]);
}

// The generic list's hit test tells no column: the cell rectangles do (list client coordinates).
std::pair<long, long> cellule(wxListCtrl& lst, wxPoint p) {
  for (long i = lst.GetTopItem(); i >= 0 && i < lst.GetItemCount(); ++i) {
    wxRect ligne;
    if (!lst.GetItemRect(i, ligne) || ligne.y > p.y) break;
    // Only the height is tested, as the row's own x is passed back to it.
    if (!ligne.Contains(ligne.x, p.y)) continue;
    for (long c = 0; c < lst.GetColumnCount(); ++c)
      if (wxRect r; lst.GetSubItemRect(i, c, r) && r.Contains(p)) return {i, c};
    return {i, -1};
  }
  return {-1, -1};
}

}  // namespace

// An unknown player gives "?", distinct from "1" and "0", so a disappearance also counts as a
// change of state.
std::string etat_pointage(const db::Tournoi& t, int ref) {
  const db::Joueur* j = t.joueur(ref);
  return j ? (pointe(*j) ? "1" : "0") : "?";
}

void basculer_pointage(OngletActions& o, const std::vector<int>& refs) {
  for (int ref : refs) {
    if (!o.ecriture_a_jour([ref](const db::Tournoi& t) { return etat_pointage(t, ref); })) return;
    try {
      // Looked up after the check above, because a reload there could leave an earlier pointer
      // stale. A player no longer found is skipped and the loop goes on, whereas a refused check
      // or an exception ends it; players already toggled stay so.
      const db::Joueur* j = o.t().joueur(ref);
      if (!j) continue;
      db::saisies::pointer(o.t(), ref, !pointe(*j),
                           {"qovi", [&o](const std::string& texte) { _erreur_journal(o, texte); }});
    } catch (const std::exception& e) {
      _echec_ecriture(o, e);
      return;
    }
    montrer_pointage(o, ref);
  }
}

void _select_only(OngletActions& o, wxListCtrl* lst, long i) {
  o.reselection() = true;
  selectionner_seule(lst, i);
  o.reselection() = false;
}

void _clic_joueurs(OngletActions& o, wxMouseEvent& evt) {
  // Lets the list handle the click on every early return; Skip(false) below withdraws this once
  // the "Ok" cell is confirmed.
  evt.Skip();
  if (!inscrits(o)) return;
  wxListCtrl* lst = o.l_ins();
  auto* source = dynamic_cast<wxWindow*>(evt.GetEventObject());
  // The event position is relative to the window that sent it, which may be a child of the list,
  // hence the detour through screen coordinates.
  const wxPoint p =
      source ? lst->ScreenToClient(source->ClientToScreen(evt.GetPosition())) : evt.GetPosition();
  const auto [i, colonne] = cellule(*lst, p);
  ListeJoueurs& liste = o.liste_joueurs(true);
  if (i < 0 || colonne < 0 || i >= static_cast<long>(liste.rows().size())) return;
  if (liste.colonnes().logique(static_cast<int>(colonne)) != C_OK) return;
  evt.Skip(false);
  const int ref = liste.rows()[static_cast<std::size_t>(i)];
  basculer_pointage(o, {ref});
  // A reload before the write may have moved the row.
  if (const long j = rang(o.liste_joueurs(true).rows(), ref); j >= 0) _select_only(o, lst, j);
  lst->SetFocus();
}

// The toolkit registers no class information for it: its C++ type tells it.
wxWindow* fenetre_lignes(wxListCtrl& lst) {
  for (wxWindow* w : lst.GetChildren())
    if (std::string_view(typeid(*w).name()).find("wxListMainWindow") != std::string_view::npos) return w;
  return &lst;
}

}  // namespace qovi::forms
