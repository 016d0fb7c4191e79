// What the card widgets share: their constants, and the services they pass on under their own names.
#pragma once

#include <wx/colour.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "systeme/fichiers.h"
#include "web/federation/fiches.h"

namespace qovi::forms::card_widgets {

// The host is ours to choose; the scheme, the path and the placeholder are fixed.
inline constexpr const char* URL_PROFIL_FIDE = "https://ratings.fide.com/profile/{id}";

struct CouleursType {
  std::array<unsigned char, 3> fond;
  const char* encre;  // a colour name of the toolkit
};
inline const std::map<std::string, CouleursType, std::less<>> COULEURS_TYPES = {
    {"F", {{46, 140, 70}, "white"}},
    {"N", {{40, 100, 190}, "white"}},
    {"E", {{150, 150, 150}, "white"}},
};
// Any other code, the empty one included.
inline constexpr CouleursType COULEURS_SANS_TYPE = {{210, 210, 210}, "black"};

inline const wxColour COULEUR_ERREUR{255, 215, 215};
inline constexpr double DOUBLE_CLIC = 0.5;  // seconds
inline const wxColour VERT_COPIE{30, 150, 60};

using common3::ui::copier;
inline std::optional<std::string> url_fiche_ffe(std::string_view ref) {
  return common3::web::federation_site::url_fiche_joueur(ref);
}

}  // namespace qovi::forms::card_widgets
