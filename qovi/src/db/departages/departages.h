// A tournament's five tie-breaks: Dade keeps three in the INFO variables Dep1 to Dep3, the side
// file keeps the whole list when those three cannot hold it. Also the age tie-breaks, which only
// this program computes.
#pragma once

#include <array>
#include <compare>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fichier/tournoi.h"
#include "reference/referentiel.h"

namespace qovi::db::departages {

inline constexpr int NB = 5;
inline constexpr std::string_view CLE = "departages";
inline constexpr std::string_view AUCUN = "Aucun";
extern const Table QOVI_SEULS;  // "AgeJeune", "AgeVieux" -> label
inline constexpr std::string_view CODE_AGE = "Âge";

using Liste = std::array<std::string, NB>;

// A value that sorts as a number and shows as a text (a birth date). Sums of tie-break values
// leave such values out.
struct ValeurAffichee {
  double valeur = 0;
  std::string texte;

  explicit operator double() const { return valeur; }
  bool operator==(const ValeurAffichee& autre) const { return valeur == autre.valeur; }
  std::partial_ordering operator<=>(const ValeurAffichee& autre) const { return valeur <=> autre.valeur; }
};

Liste lire(const Tournoi& tournoi);
// The same for a tournament file that is not open: `info` is its INFO map.
Liste lire(const std::filesystem::path& path_tournoi, const std::map<std::string, std::string>& info);
// Side file only; the caller writes Dep1 to Dep3 with pour_dade and Tournoi::set_info. Works
// before the tournament file is opened.
void ecrire(const std::filesystem::path& path_tournoi, std::span<const std::string> deps);
// {"Dep1", "Dep2", "Dep3"} -> Dade name or "Aucun", for the first three tie-breaks.
std::map<std::string, std::string> pour_dade(std::span<const std::string> deps);
std::string _pour_dade(std::string_view dep);
std::string libelle(std::string_view dep);
// None without a birth date, or when "NeLe" holds no date.
std::optional<ValeurAffichee> valeur_age(std::string_view code, const Joueur& joueur);

}  // namespace qovi::db::departages
