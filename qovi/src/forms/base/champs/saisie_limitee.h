// A field's length as a limit of what the user types or pastes, never of what the program writes: the
// toolkit's own maximum (GTK) would also cut a stored 40-character name or an amount "120.50" on loading,
// and the next save would write the cut value.
#pragma once

class wxTextCtrl;

namespace qovi::forms {

// Takes the toolkit's maximum off `champ`: a typed character or a paste that would make the text longer
// than `maximum` is refused or cut; a longer text already there may be edited but not lengthened.
void limiter_frappe(wxTextCtrl* champ, int maximum);

}  // namespace qovi::forms
