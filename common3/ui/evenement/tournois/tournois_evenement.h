// A tournament file joining an event, and the password typed in the event against the one the tournament
// keeps itself.
#pragma once

#include <string>
#include <string_view>

#include "evenement.h"
#include "evenement/hote.h"

namespace common3::ui {

inline constexpr int MDP_ABSENT = 0;
inline constexpr int MDP_IDENTIQUE = 1;
inline constexpr int MDP_DIFFERENT = 2;
inline constexpr std::string_view SIGNE_DIFFERENT = "≠";

// The short name proposed for a tournament file: its name without extension nor leading number.
std::string nom_court(const std::string& fichier);
TournoiEvenement depuis_tournoi(const TournoiLu& t, const Evenement& ev, const std::string& fichier,
                                const std::string& mot_de_passe = "");
// Never fails: a missing file or a failing host gives "".
std::string mot_de_passe_range(Hote& hote, const std::string& chemin);
int etat_mot_de_passe(std::string_view saisi, std::string_view range_);

}  // namespace common3::ui
