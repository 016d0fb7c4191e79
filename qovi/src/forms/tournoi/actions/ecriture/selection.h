// What is selected in the tab's lists, read through the rows each list keeps (Refs, board numbers), never
// through the texts shown.
#pragma once

#include <optional>
#include <vector>

#include "fichier/tournoi.h"

class wxListCtrl;

namespace qovi::forms {

class OngletActions;

// True while the Joueurs page is shown.
bool inscrits(OngletActions& o);
// The rows of `lst` that are selected, as the Refs of `rows`, in row order.
std::vector<int> refs_selection(const wxListCtrl* lst, const std::vector<int>& rows);
// The selected players of the players list shown, and the first of them.
std::vector<int> refs_joueurs(OngletActions& o);
std::optional<int> ref_joueur(OngletActions& o);
// The selected players of zone 1, and the first of them.
std::vector<int> refs_indispo(OngletActions& o);
std::optional<int> ref_indispo(OngletActions& o);
// The board selected in zone 3 while the Rondes page shows a round.
std::optional<db::Appariement> appariement(OngletActions& o);
// The board of `blanc`'s game in `ronde`, White's side.
std::optional<db::Appariement> table_de(const db::Tournoi& t, int ronde, int blanc);

}  // namespace qovi::forms
