// Values shared by the event page and its dialogs.
#pragma once

#include <wx/colour.h>

namespace common3::ui {

inline constexpr const char* FILTRE_DADE =
    "Bases de tournoi (*.dade;*.mdb)|*.dade;*.mdb|Tous les fichiers (*.*)|*.*";
inline constexpr const char* FILTRE_XNI = "Événement (*.xni)|*.xni|Tous les fichiers (*.*)|*.*";
inline const wxColour VERT{22, 163, 74};

}  // namespace common3::ui
