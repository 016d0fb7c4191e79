// The columns a list model may name: label in the dialog, header in the list, cell alignment, the
// player's cell and, for most, the player's sort value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/ordered_map.hpp>

#include "fichier/tournoi.h"

namespace qovi::db::listes {

// The values of one column are all of one kind, so that they compare with each other.
using CleTri = std::variant<std::int64_t, std::string, std::pair<std::string, std::string>,
                            std::pair<std::int64_t, std::string>, Date>;
// None: the player has no value and comes after the others.
using ValeurTri = std::optional<CleTri>;

struct Colonne {
  std::string_view libelle;
  std::string_view entete;
  std::string_view alignement;  // "n" right, "c" centred, "" left
  std::string (*valeur)(const Tournoi& t, const Joueur& j);
  ValeurTri (*cle_tri)(const Tournoi& t, const Joueur& j);  // null: no sorting on the column
};

inline constexpr std::string_view COLONNE_NR = "nr";
inline constexpr std::string_view LIBELLE_NR = "N° de ligne";

// Key -> record, in the order the dialog offers them; "nr" has no record.
const nlohmann::ordered_map<std::string, Colonne>& CHAMPS();
// "nr", then the keys of CHAMPS.
const std::vector<std::string>& COLONNES();
const nlohmann::ordered_map<std::string, std::string>& LIBELLES_COLONNES();
// The sortable keys, "tournoi" last.
const std::vector<std::string>& TRIS();

}  // namespace qovi::db::listes
