// Absences a player asked for at registration ("R1:absent; R3:joker_demi"), written into the
// tournament that receives him through the entry module, each validated and journaled.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fichier/tournoi.h"

namespace qovi::db::registre {

inline constexpr std::string_view SOURCE_ABSENCES = "qovi inscriptions";

// (round, status in lower case), in the order of the text.
std::vector<std::pair<int, std::string>> lire_absences(std::string_view texte);
// Messages for the requests not applied, or applied without their journal line.
std::vector<std::string> appliquer_absences(Tournoi& t, int ref, std::string_view texte,
                                            std::string_view source = SOURCE_ABSENCES);

}  // namespace qovi::db::registre
