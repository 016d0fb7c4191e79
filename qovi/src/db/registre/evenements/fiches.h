// The tournaments of an event and their players' cards, open in the program or closed.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "evenement.h"  // common3
#include "fichier/tournoi.h"

namespace qovi::db::registre {

// Tournaments open in the program, by normalised path; read from memory while their file is as they read it.
using Ouverts = std::map<std::string, const Tournoi*>;
// (Ref, card) of a tournament's players.
using Fiches = std::vector<std::pair<int, Fiche>>;

// Absolute, with "." and ".." resolved.
std::filesystem::path chemin_absolu(const std::filesystem::path& chemin);
// The comparison key of a path: two files are one when their keys are equal (case kept here).
std::string chemin_normalise(const std::filesystem::path& chemin);

// The short name of the first tournament of the event whose file is `chemin`; "" when none.
std::string nom_court(const common3::Evenement& evenement, const std::filesystem::path& chemin);
// (short name, full path) of the event's tournaments, in event order.
std::vector<std::pair<std::string, std::filesystem::path>> fichiers_tournois(
    const common3::Evenement& evenement);

// The cards of a closed file, the bye left out; the same list is served while the file is unchanged.
std::shared_ptr<const Fiches> lire_fiches(const std::filesystem::path& chemin);
// From the open tournament when `ouverts` has it and no other program wrote its file since, else lire_fiches.
Fiches fiches_de(const std::filesystem::path& chemin, const Ouverts& ouverts);

// Short name -> the tournament's own name (INFO Nom) of each readable tournament of the event.
std::map<std::string, std::string, std::less<>> noms_tournois(const common3::Evenement& evenement,
                                                              const Ouverts& ouverts);

// The open tournament of `chemin` in `ouverts`, or null.
const Tournoi* ouvert(const Ouverts& ouverts, const std::filesystem::path& chemin);

}  // namespace qovi::db::registre
