// The generated form of the club standings settings: team size, minimums, penalty, malus, tie-break.
#pragma once

#include "base/formulaires/table.h"
#include "traduction.h"

namespace qovi::forms::ClubStandings {

inline constexpr const char* TITRE = N_("Classement par clubs");
inline constexpr Dim TAILLE{450, 240};

extern const Formulaire FORMULAIRE;

}  // namespace qovi::forms::ClubStandings
