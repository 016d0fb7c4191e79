// Generated from Dade's read-only player form: ne pas modifier à la main. Labelled read-only fields of one
// player and a close button; the reference-player card builds it by the name "PlayerView".
#pragma once

#include "base/formulaires/table.h"
#include "traduction.h"

class wxWindow;

namespace qovi::forms::PlayerView {

inline constexpr const char* TITRE = N_("PlayerView");
inline constexpr Dim TAILLE{266, 334};

extern const Formulaire FORMULAIRE;
// Builds every control of the form into `parent`, which should have the size TAILLE; returns `parent`.
wxWindow* construire(wxWindow* parent);

}  // namespace qovi::forms::PlayerView
