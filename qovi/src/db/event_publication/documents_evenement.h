// The event-site documents of an event's tournaments, written into the event's folder "out".
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "evenement.h"
#include "fichier/tournoi.h"

namespace qovi::db::event_publication {

// Gives the opened tournament of a tag, or null to skip it; the reader's owner closes it.
using Lecteur = std::function<Tournoi*(const std::string& tag)>;
using Tags = std::optional<std::vector<std::string>>;

// Public documents (and, for a complete event, private complements beside them) of the tournaments
// named in `tags` (all when none); returns the public paths, in event order. Nothing is caught.
std::vector<std::filesystem::path> json_evenement_fichier(const common3::Evenement& ev, const Lecteur& lire,
                                                          const std::string& prg,
                                                          const Tags& tags = std::nullopt);

}  // namespace qovi::db::event_publication
