// The "Performance" tie-break: the process-wide choice of method, and Dade's rules for which games
// count, the table of rating differences, the rounding and the performance formula, with the
// estimates of unrated players built on them. Arithmetic is exact (fractions): a half is a half.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <boost/rational.hpp>

#include "fichier/tournoi.h"
#include "reference/referentiel.h"

namespace qovi::db::performance {

using Rationnel = boost::rational<std::int64_t>;

struct Reglage {
  std::string methode;    // "dade" or "fide"
  std::optional<int> nc;  // fixed rating of unrated players under "fide"; always none under "dade"
  bool operator==(const Reglage&) const = default;
};

inline constexpr std::array<std::string_view, 2> METHODES = {"dade", "fide"};
inline const Reglage DEFAUT{"dade", std::nullopt};
extern const std::array<int, 52> BMNAT;  // rating difference of a score of 50 + i per cent
// Rating field of the card -> field of its rating type ("E" or none: unrated).
inline const Table& CHAMP_TYPE = CHAMP_TYPE_CLASSEMENT;

// Never fails on odd values: an unknown method gives "dade", an unreadable `nc` none. Read and
// written atomically; readers get copies.
void definir(std::optional<std::string_view> methode, const Valeur& nc = nul());
Reglage reglages(const Tournoi* tournoi = nullptr);
std::string libelle(const Reglage& regl);

// Nearest whole number, halves to the even neighbour.
std::int64_t _arrondi(const Rationnel& v);
// Rating difference of a percentage score; std::invalid_argument outside 0 to 100.
Rationnel bonus(const Rationnel& pourcent);
// `pts` in half-points over `nbr` counted games; 0 below `nbr_mini` games.
// std::invalid_argument when there would be no game to divide by.
std::int64_t calculer_perf(int pts, int nbr, std::int64_t somme_elo, int nbr_mini = 1);
bool _jouee(const Tournoi& tournoi, const Joueur& j, int n);
int _points_elo(const Tournoi& tournoi, const Joueur& j, int n);

// Ref -> rating used for the computation after round r: the card's for a rated player, else the
// level of the rated players on the same Elo points.
std::map<int, std::int64_t> estimations(const Tournoi& tournoi, int r);
// Whether one player of the tournament has a rating of his own (typed, not an estimate, above 0): without
// one, every performance would be built on nothing.
bool un_joueur_classe(const Tournoi& tournoi);
// Ref -> Dade-method performance after round r, 0 without a counted game.
std::map<int, std::int64_t> performances(const Tournoi& tournoi, int r);

}  // namespace qovi::db::performance
