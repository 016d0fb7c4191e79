// The generated form of the round simulation: name, seed, rounds to play, the copy's standings and
// the tab's buttons box.
#pragma once

#include "base/formulaires/table.h"
#include "traduction.h"

namespace qovi::forms::Simulation {

inline constexpr const char* TITRE = N_("Simulation");
inline constexpr Dim TAILLE{560, 400};

extern const Formulaire FORMULAIRE;

}  // namespace qovi::forms::Simulation
