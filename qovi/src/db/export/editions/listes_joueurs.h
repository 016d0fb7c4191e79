// Player lists of a tournament: alphabetical, by rating, and the players kept by a filter.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qovi::db {

class Joueur;
class Tournoi;

// Normalised FIDE title code -> title shown.
extern const std::map<std::string, std::string, std::less<>> TITRES_FIDE;

// (family name, given name), both in capitals: accents kept, compared on code points.
std::pair<std::string, std::string> _cle_nom(const Joueur& j);

std::filesystem::path liste_joueurs_html(const Tournoi& tournoi);
std::filesystem::path liste_elo_html(const Tournoi& tournoi);
// std::invalid_argument when `joueurs` is empty.
std::filesystem::path liste_filtree_html(const Tournoi& tournoi, const std::vector<const Joueur*>& joueurs,
                                         std::string_view filtre);

// `joueurs` absent: every player; empty `sous_titre` or `suffixe`: the list's own.
std::filesystem::path _liste_html(const Tournoi& tournoi, bool par_classement,
                                  const std::optional<std::vector<const Joueur*>>& joueurs = std::nullopt,
                                  std::string_view sous_titre = "", std::string_view suffixe = "");

}  // namespace qovi::db
