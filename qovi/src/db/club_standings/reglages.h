// The club standings settings of a tournament, kept in its side file: reading never fails on what the
// file holds (defaults and bounds apply); writing refuses minimums above the team size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fichier/tournoi.h"
#include "reference/complement.h"
#include "reference/referentiel.h"

namespace qovi::db::club_standings {

inline constexpr std::string_view CLE = "club_standings";
inline constexpr int JOUEURS_MAX = 50;
inline constexpr std::string_view PENALITE_APRES = "apres";
inline constexpr std::string_view PENALITE_POINTS = "points";
inline constexpr std::string_view DEPARTAGE_PLACE = "place";
inline constexpr std::string_view DEPARTAGE_SOMME = "departages";
extern const Table PENALITES;
extern const Table DEPARTAGES;

struct Reglage {
  int max = 6;
  int min_f = 2;
  int min_m = 2;
  std::string penalite{PENALITE_APRES};
  double malus = 1.0;
  std::string departage{DEPARTAGE_PLACE};
  bool operator==(const Reglage&) const = default;
};
inline const Reglage DEFAUT{};

using Json = complement::Objet;

Reglage lire(const Tournoi& tournoi);
// std::invalid_argument when a count is missing or unreadable, or when the minimums exceed "max".
void ecrire(const Tournoi& tournoi, const Json& reglage);
Reglage normaliser(const Json& reglage);
Json en_json(const Reglage& r);
// `v` as a whole number within mini..maxi; `defaut` (unbounded) when it is not one.
int _entier(const Json& v, int defaut, int mini, int maxi);
// Whole number of a stored value (numbers truncated, texts spelling an integer, truth values); none
// for anything else, infinities and "nan" included. Beyond 64 bits it saturates.
std::optional<std::int64_t> _en_entier(const Json& v);

}  // namespace qovi::db::club_standings
