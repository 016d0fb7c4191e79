// The generated filter zone of the club search: one town-or-code field with its label, and the place of
// the club list. The club dialog and the Clubs tab build it by the name "ClubSearch".
#pragma once

#include "base/formulaires/table.h"
#include "traduction.h"

class wxWindow;

namespace qovi::forms::ClubSearch {

inline constexpr const char* TITRE = N_("Chercher un Club");
inline constexpr Dim TAILLE{320, 317};

extern const Formulaire FORMULAIRE;
// Builds every control of the form into `parent`, which should have the size TAILLE; returns `parent`.
wxWindow* construire(wxWindow* parent);

}  // namespace qovi::forms::ClubSearch
