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

// The rating type proposed for the ratings a file gives without their type (no rating-type column, or
// an empty cell in it): "F" when its federation column names a federation other than FRA (a foreign
// player's rating can only be a FIDE one), else "N"; "" when every rating has its type, or none is given.
std::string type_cotes_propose(const std::vector<std::string>& colonnes, const std::vector<Ligne>& lignes,
                               const Correspondance& correspondance);

// Catalogue fields only, each column at most once: the columns naming the player first, then
// headers equal to a synonym, then headers beginning with one. The player's identity fields never
// take a column naming a parent, a guardian or a buyer.
Correspondance deviner_correspondance(const std::vector<std::string>& colonnes);

// The file's columns that no field of the mapping takes, in the file's order: what they hold is not
// imported, and the arbiter completes those cards by hand.
std::vector<std::string> colonnes_non_importees(const std::vector<std::string>& colonnes,
                                                const Correspondance& correspondance);
// "Colonnes du fichier non importées : A, B"; "" when every column is taken.
std::string texte_non_importees(const std::vector<std::string>& non_importees);

}  // namespace qovi::db::inscriptions
