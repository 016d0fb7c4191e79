// Dade's sizes were made for a smaller type than the toolkit's: what a card control needs to show its text.
#pragma once

class wxControl;
class wxWindow;

namespace qovi::forms::player_form {

// At least wide enough for `valeur` (none: for the control's own best size, a choice list's longest entry);
// the height is the control's own.
void largeur_pour(wxControl* controle, const char* valeur);

// A label of a fixed box made as wide as its text.
void largeur_du_libelle(wxWindow* libelle);

}  // namespace qovi::forms::player_form
