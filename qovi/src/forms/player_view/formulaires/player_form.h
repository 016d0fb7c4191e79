// Generated from Dade's player form: ne pas modifier à la main. A notebook of three pages (general data,
// registration, the tournament zone) and, under it, the save and close buttons. The player card and the
// manual entry panel build it by the name "PlayerForm" and reach every control by name.
#pragma once

#include "base/formulaires/table.h"
#include "traduction.h"

class wxWindow;

namespace qovi::forms::PlayerForm {

inline constexpr const char* TITRE = N_("PlayerForm");
inline constexpr Dim TAILLE{339, 415};

extern const Formulaire FORMULAIRE;
// Builds every control of the form into `parent`, which should have the size TAILLE; returns `parent`.
wxWindow* construire(wxWindow* parent);

}  // namespace qovi::forms::PlayerForm
