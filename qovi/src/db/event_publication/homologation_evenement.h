// Homologation numbers and federation passwords of an event's tournaments. The event's number
// comes first; the one stored in the tournament file is the fallback.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "evenement.h"
#include "fichier/tournoi.h"

namespace qovi::db::event_publication {

// The trimmed number when it is made of digits only, else "".
std::string numero_valable(std::string_view texte);

// The cleaned INFO "Homologation" of a tournament file, "" when it has none or cannot be read. A
// file is opened again only once its modification time or size changed.
std::string homologation_fichier(const std::filesystem::path& chemin);

// A warning when the event and the file hold two different valid numbers, else "".
std::string ecart_homologation(const common3::TournoiEvenement& te, const std::filesystem::path& chemin);

std::string mot_de_passe_ffe(const common3::TournoiEvenement& te);

// Lends the event's number, in memory only, to a tournament whose file has none.
void _completer_homologation(Tournoi& t, const common3::TournoiEvenement& te);

}  // namespace qovi::db::event_publication
