// Identification of a registration request in the federation player base: the typed code first,
// then a search by name, each player scored on the typed name and corrected by the ticket's
// categories and the declared club.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "fichier/odbc/valeur.h"
#include "inscriptions/demandes.h"
#include "reference/ffe.h"

namespace qovi::db::inscriptions {

inline constexpr std::string_view SUR = "sur";
inline constexpr std::string_view PROBABLE = "probable";
inline constexpr std::string_view PLUSIEURS = "plusieurs";
inline constexpr std::string_view AUCUN = "aucun";

// Confidence value -> label; "manuel" and "cree" are written by the import dialogs.
extern const std::array<std::pair<std::string_view, std::string_view>, 6> LIBELLES_CONFIANCE;

// Likeness of the typed names to the player's, 0 to 1, surname and first name in either order.
double score_nom(std::string_view nom, std::string_view prenom, const Fiche& joueur);

// The score less 0.25 when the player's category is not one the ticket implies, plus 0.05 when
// the declared club is near the player's.
double _ajuster(const Demande& d, const Fiche& joueur, double score);

// Sets the request's confidence, candidates (at most 8, best first), choice and note. Errors of
// the base pass unchanged.
Demande& identifier(BaseFFE& base, Demande& d);

}  // namespace qovi::db::inscriptions
