// Undoing work on rounds from the tab: one board, the results of a round, a whole round, every round
// (with the cup brought back to its start). Each asks first where something would be lost, backs the
// file up, writes, journals and refreshes.
#pragma once

namespace qovi::forms {

class OngletActions;

// The board selected in the tables zone of the active round.
void desapparier(OngletActions& o);
// Board `board` of the active round (what the tables zone's key calls).
void desapparier_table(OngletActions& o, int board);
void effacer_resultats_ronde(OngletActions& o);
// Every board of the active round, all or none.
void desapparier_ronde(OngletActions& o);
void tout_desapparier(OngletActions& o);
void _reinitialiser_coupe(OngletActions& o);

}  // namespace qovi::forms
