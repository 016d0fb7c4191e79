// The guess of which column of a registration file feeds which registration field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "inscriptions/champs.h"
#include "inscriptions/lecture/tableau.h"

namespace qovi::db::inscriptions {

// Bytes of a header that the guess reads.
inline constexpr std::size_t ENTETE_MAX = 1000;

// The comparable form of a header's first ENTETE_MAX bytes: question number at the end and parts in
// parentheses removed, simplified (no accents, case folded), "°" removed, spaces and colons stripped at
// both ends.
std::string _entete(std::string_view colonne);

// Whether `mot` occurs in `texte` with a word boundary on each side.
bool _mot(std::string_view texte, std::string_view mot);

// The rating type proposed for the ratings of a file that gives a rating column and no rating-type
// column: "F" when its federation column names a federation other than FRA (a foreign player's rating
// can only be a FIDE one), else "N"; "" when the mapping gives a type column or no rating.
std::string type_cotes_propose(const std::vector<std::string>& colonnes, const std::vector<Ligne>& lignes,
                               const Correspondance& correspondance);

// Catalogue fields only, each column at most once: the columns naming the player first, then
// headers equal to a synonym, then headers beginning with one. The player's identity fields never
// take a column naming a parent, a guardian or a buyer.
Correspondance deviner_correspondance(const std::vector<std::string>& colonnes);

}  // namespace qovi::db::inscriptions
