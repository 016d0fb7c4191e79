// The editions the command table names, as functions of one tournament that write a file into its `out`
// folder and give its path.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "mainframe/commandes/fenetre.h"

namespace qovi::db {
class Tournoi;
}

namespace qovi::app::mainframe {

using Edition = std::function<std::filesystem::path(db::Tournoi&)>;

// None for an edition this version does not make yet.
std::optional<Edition> edition_de(Ecrivain ecrivain);

}  // namespace qovi::app::mainframe
