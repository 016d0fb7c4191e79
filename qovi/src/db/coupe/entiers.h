// Whole numbers in side-file maps: stored as numbers or as decimal text.
#pragma once

#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "fichier/tournoi.h"

namespace qovi::db::coupe {

// A whole number from a number without fraction or from decimal text; none otherwise.
std::optional<int> entier_json(const nlohmann::ordered_json& v);
// The entries of a map whose key and value are both whole numbers.
std::map<int, int> entiers_json(const nlohmann::ordered_json& carte);
// The same, kept only for players of the tournament (draw numbers of players who left are dropped).
std::map<int, int> numeros_des_joueurs(const Tournoi& tournoi, const nlohmann::ordered_json& carte);

}  // namespace qovi::db::coupe
