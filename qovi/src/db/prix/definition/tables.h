// The vocabulary of prize definitions: line types, groups, age categories, award modes and the
// sharing settings. A definition is a JSON object whose key order is kept, as the side file stores it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "reference/referentiel.h"  // Paire, Table, libelle

namespace qovi::db::prix {

// A definition, a line or any value read from a stored definition.
using Objet = nlohmann::ordered_json;

extern const Table TYPES;  // type -> label, in display order
inline constexpr std::array<std::string_view, 3> UNIQUES{"general", "feminin", "nc"};
inline constexpr std::array<std::string_view, 4> ZONES{"pays", "ligue", "comite", "club"};
inline constexpr std::array<std::string_view, 6> AJOUTABLES{"feminin", "pays", "ligue",
                                                            "comite",  "club", "elo"};
inline constexpr std::array<std::string_view, 7> ORDRE_DEFAUT{"feminin", "pays", "ligue",    "comite",
                                                              "club",    "elo",  "categorie"};
extern const Table GROUPE;          // only "nc" -> "elo"
extern const Table LIBELLES_ORDRE;  // group -> title
inline constexpr std::array<std::string_view, 3> ATTRIBUTIONS{"A la Place", "Hort", "Partagé"};
extern const Table LIBELLES_ATTRIBUTION;
inline constexpr std::array<std::string_view, 7> CATS_U{"U08", "U10", "U12", "U14", "U16", "U18", "U20"};
inline constexpr std::array<std::string_view, 2> CATS_S{"S50", "S65"};
inline constexpr std::array<std::string_view, 9> CATEGORIES_PRIX{"U08", "U10", "U12", "U14", "U16",
                                                                 "U18", "U20", "S50", "S65"};
inline constexpr std::array<std::string_view, 9> CATEGORIES_AFFICHAGE{"S65", "S50", "U20", "U18", "U16",
                                                                      "U14", "U12", "U10", "U08"};
extern const Table LIBELLES_CAT;
inline constexpr std::array<int, 3> ARRONDIS{0, 1, 10};
extern const Table RESTES;
inline constexpr std::string_view AUCUNE = "*";
inline constexpr std::string_view CLE = "prix";
// Half a cent: the awarding counts an amount as larger only beyond it.
inline constexpr double ECART_MONTANT = 0.005;

// Dade information variables of prizes.
inline constexpr int NB_GENERAL_DADE = 20;
inline constexpr int NB_SPECIAL_DADE = 3;
inline constexpr int NB_ELO_DADE = 10;
extern const Table DADE_CATS;  // category -> name in the variable names, Dade's order

// {"taux": 50, "arrondi": 0, "minimum": 0, "reste": "aucun"}; a new copy at each call.
Objet partage_defaut();

template <std::size_t N>
bool contient(const std::array<std::string_view, N>& liste, std::string_view valeur) {
  for (auto v : liste)
    if (v == valeur) return true;
  return false;
}

// Position in the list, or N when absent.
template <std::size_t N>
std::size_t position(const std::array<std::string_view, N>& liste, std::string_view valeur) {
  for (std::size_t i = 0; i < N; ++i)
    if (liste[i] == valeur) return i;
  return N;
}

// The label of a code that must be in the table; std::out_of_range names the missing code.
std::string libelle_requis(Table table, std::string_view code);

}  // namespace qovi::db::prix
