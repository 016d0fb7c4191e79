// The event-site documents of an event's tournaments, written into the event's `out` folder, each
// tournament given by a reader of the caller's (the web companion reads the ones it holds open).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "evenement.h"
#include "fichier/tournoi.h"

namespace qovi::db::publication {

// Gives the tournament of a tag, its INFO and players just loaded, or none to skip it. The reader's
// owner keeps the tournament.
using Lecteur = std::function<Tournoi*(const std::string& tag)>;

// Cleaned homologation number: digits only, else "".
std::string numero_valable(std::optional<std::string_view> texte);
// The event's number when the file holds none; in memory only.
void _completer_homologation(Tournoi& t, const common3::TournoiEvenement& te);

// The tag made fit for a file name on the event site; never empty.
std::string tag_fichier(std::string_view tag);
std::string nom_fichier_v2(std::string_view tag);
std::string nom_fichier_prive_v2(std::string_view tag);

// One-line ASCII JSON through a ".tmp" file renamed over the target; the folder is created.
std::filesystem::path ecrire(const std::filesystem::path& dossier, const nlohmann::ordered_json& contenu,
                             const std::string& nom, std::optional<unsigned> mode = std::nullopt);

// The public documents written, in event order; the private complements (complete mode) are
// written beside them but not listed.
std::vector<std::filesystem::path> json_evenement_fichier(
    const common3::Evenement& ev, const Lecteur& lire, const std::string& prg,
    const std::optional<std::vector<std::string>>& tags = std::nullopt);

}  // namespace qovi::db::publication
