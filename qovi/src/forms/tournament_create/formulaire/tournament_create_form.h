// The generated tournament settings form: a notebook of six pages (general settings, prizes, prizes by
// age, rating prizes, round schedule, standings) and, below it, the save and close buttons and the prize
// total. The tournament dialog builds it by the name "TournamentCreate" and reaches every control by name.
#pragma once

#include "base/formulaires/table.h"
#include "traduction.h"

class wxWindow;

namespace qovi::forms::TournamentCreate {

inline constexpr const char* TITRE = N_("TournamentCreate");
inline constexpr Dim TAILLE{408, 363};

extern const Formulaire FORMULAIRE;
// Builds every control of the form into `parent`, which should have the size TAILLE; returns `parent`.
wxWindow* construire(wxWindow* parent);

}  // namespace qovi::forms::TournamentCreate
