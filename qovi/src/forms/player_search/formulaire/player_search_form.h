// The generated filter zone of the player search: a name-or-code field, a first-name field, each with its
// label, and the place of the result list. The search panel builds it by the name "PlayerSearch".
#pragma once

#include "base/formulaires/table.h"
#include "traduction.h"

class wxWindow;

namespace qovi::forms::PlayerSearch {

inline constexpr const char* TITRE = N_("Chercher un Joueur");
inline constexpr Dim TAILLE{326, 341};

extern const Formulaire FORMULAIRE;
// Builds every control of the form into `parent`, which should have the size TAILLE; returns `parent`.
wxWindow* construire(wxWindow* parent);

}  // namespace qovi::forms::PlayerSearch
