// The tie-break of a cup match tied in games, from the tab: the play-off dialog, then the outcome
// journaled and told.
#pragma once

#include <optional>

#include "fichier/tournoi.h"

namespace qovi::forms {

class OngletActions;

// The play-off dialog over the tab for the match of stage `tour` between `a` and `b`; true when the arbiter
// saved.
bool departager_coupe(OngletActions& o, int tour, int a, int b);
// The zone 3 key of a board: true when `a` is a tied match of the shown stage and its tie-break was
// opened; the tab is refreshed when it was saved.
bool departager_table(OngletActions& o, const std::optional<db::Appariement>& a);

}  // namespace qovi::forms
