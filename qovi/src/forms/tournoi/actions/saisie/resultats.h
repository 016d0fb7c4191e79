// The result of the selected board of zone 3, entered from the tab: the question before a result is
// replaced, the write through the entry module, the board's line, the gauge and the next board.
#pragma once

namespace qovi::forms {

class OngletActions;

// A result is replaced when the board has one, the new one is not "none" and they differ.
bool remplacement(int ancien, int code);

// `code` from White's side: 0 none, 1 loss, 2 draw, 3 win, 4 forfeit loss, 5 double forfeit, 6 forfeit
// win, 7 played 0-0. `effacement_demande`: clearing an entered result asks first too, for a key that a
// stray finger can hit.
void set_resultat(OngletActions& o, int code, bool effacement_demande = false);

}  // namespace qovi::forms
