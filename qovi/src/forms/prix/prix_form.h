// The generated form of a tournament's prizes: the lines with their messages, the selected line's
// fields, the awarding mode and the preview.
#pragma once

#include "base/formulaires/table.h"
#include "traduction.h"

namespace qovi::forms::Prix {

inline constexpr const char* TITRE = N_("Prix du tournoi");
inline constexpr Dim TAILLE{680, 620};

extern const Formulaire FORMULAIRE;

}  // namespace qovi::forms::Prix
