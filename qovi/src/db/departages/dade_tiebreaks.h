// The standings-method setting of the process and the tie-breaks computed by Dade's rules (before
// 2024): unplayed rounds count half a point in the adjusted score and a virtual opponent in the
// Buchholz family; cuts follow the planned number of rounds.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fichier/tournoi.h"
#include "reference/referentiel.h"

namespace qovi::db::dade_tiebreaks {

inline constexpr std::array<std::string_view, 2> METHODES = {"fide", "dade"};  // the first is the default
inline constexpr int ZERO_ZERO = 8;  // effective code of a played 0-0
extern const Table CALCULES;         // Dade name -> the code it stands for, for the names computed here
extern const Table LIBELLES;         // Dade name -> short column label

// Read and written atomically: any thread may ask while the options page changes it.
void definir(std::optional<std::string_view> methode);
std::string methode();

// Ref -> adjusted score after round r, in points.
std::map<int, double> ajustes(const Tournoi& tournoi, int r);
// Ref -> one value per element of `choisis`: the tie-break after round r when `choisis` names one
// of CALCULES, else none.
std::map<int, std::vector<std::optional<double>>> calculer(const Tournoi& tournoi, int r,
                                                           std::span<const std::string> choisis);

int _res(const Tournoi& tournoi, const Joueur& j, int n);
bool _jouee(const Tournoi& tournoi, const Joueur& j, int n);
int _coupes(int nbr_rondes, int r);

}  // namespace qovi::db::dade_tiebreaks
