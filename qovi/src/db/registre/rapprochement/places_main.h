// The tournament the arbiter placed a registered player in by hand, so that the assignment rules
// leave him there while he stays in it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "registre/attente/fichier_attente.h"

namespace qovi::db::registre {

// The short names of Inscription::Tournoi, split at "," and trimmed.
std::vector<std::string> tournois_de(const Inscription& ins);

// The marked tournament while the registration is assigned there; "" otherwise.
std::string place_main(const Inscription& ins);
// Sets the mark, or removes it for "". In memory only: the caller saves.
void marquer_place_main(Inscription& ins, std::string_view tournoi = "");
// (card, short name) of players moved by hand: marks and saves their registrations.
void noter_places_main(Registre& reg, const std::vector<std::pair<Fiche, std::string>>& places);

}  // namespace qovi::db::registre
