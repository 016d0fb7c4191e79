// Values of the companion's window: its title and version, the colours of the light and of the alert
// panel, the periods and thresholds of its timers, the event file filter and the group code alphabet.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <map>
#include <string>
#include <string_view>

namespace qw::fenetre {

inline constexpr std::string_view TITRE = "qoviweb";
inline constexpr std::string_view NUMERO = "0.6.62.4";

inline const wxSize TAILLE_ICONES{24, 24};

inline const std::map<std::string, wxColour, std::less<>> VOYANTS = {
    {"marche", wxColour(30, 180, 60)},
    {"arret", wxColour(210, 40, 40)},
    {"pause", wxColour(250, 200, 0)},
};
inline const wxColour VOYANT_ETEINT{225, 225, 225};
inline constexpr int CLIGNOTEMENT = 500;
inline const wxColour JAUNE_ALERTE{255, 213, 79};
inline const wxColour ROUGE_PANNE{200, 30, 30};

// Message pane: colours by level, and the line count past which the oldest tenth goes.
inline const std::map<std::string, wxColour, std::less<>> COULEURS = {
    {"ERREUR", wxColour(200, 30, 30)},
    {"SAISIE", wxColour(0, 90, 170)},
};
inline constexpr int MAX_LIGNES = 5000;

// Health monitor: period in ms, frozen server loop and blocked access thresholds in seconds.
inline constexpr int VERIFICATION = 2000;
inline constexpr double FIGE = 10;
inline constexpr double BLOCAGE = 20;
inline constexpr int PERIODE_VERSION = 86400000;
// Longest wait at close for the access thread to close the tournaments, in seconds.
inline constexpr double DELAI_FERMETURE = 3;

// The open-event dialog: events first, then all files.
inline constexpr std::string_view FILTRE_EVENEMENT = "Événement (*.xni)|*.xni|Tous les fichiers (*.*)|*.*";
// Group codes: capital letters and digits without I, O, 0 and 1.
inline constexpr std::string_view CARACTERES_CODE = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
inline constexpr int PREMIERE_VERSION = 8000;

// The event site's name in the publishing entries.
inline constexpr std::string_view SITE_EVENEMENTS = "Brisquel";

}  // namespace qw::fenetre
