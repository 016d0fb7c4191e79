// The registration fields a column of a registration file can feed, the free fields the arbiter
// names, and which fields a column mapping must give.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/ordered_map.hpp>

namespace qovi::db::inscriptions {

struct Champ {
  std::string_view cle;
  std::string_view libelle;
  std::vector<std::string_view> synonymes;  // comparable header forms, in order of preference
};

// The catalogue, in its defining order: the ticket's fields, then the player's from `nom_prenom`.
extern const std::array<Champ, 27> CHAMPS;
// The catalogue from `nom_prenom` to the end, then the ticket's fields.
extern const std::array<Champ, 27> ORDRE_AFFICHAGE;
extern const std::map<std::string_view, std::string_view> LIBELLES;
// Groups of alternative keys; a mapping must give one key of each.
extern const std::vector<std::vector<std::string_view>> OBLIGATOIRES;
// A free field's key is this prefix and its name ("@jour").
inline constexpr std::string_view PREFIXE_LIBRE = "@";

// Field key -> column header, in the order the fields were mapped.
using Correspondance = nlohmann::ordered_map<std::string, std::string>;
// Field key -> value of one request, in mapping order.
using Valeurs = nlohmann::ordered_map<std::string, std::string>;

// Free-field name -> value, for the free fields whose value is not blank (kept untrimmed).
Valeurs libres(const Valeurs& valeurs);

bool obligatoire(std::string_view champ);

// One text per required group the mapping does not give: "Nom ou Nom et prénom".
std::vector<std::string> manquants(const Correspondance& correspondance);

}  // namespace qovi::db::inscriptions
