// A short choice list that takes the first letter of an entry from the keyboard, as the toolkit's own lists
// do not on every platform.
#pragma once

class wxChoice;

namespace qovi::forms::card_widgets {

// A letter typed in `choix` selects the next entry whose label begins with it (either case),
// and tells the list's handlers as a click would.
void lettres_au_clavier(wxChoice* choix);

}  // namespace qovi::forms::card_widgets
