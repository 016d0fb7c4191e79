// The Berger crosstable of a round robin after its last complete round, players in standings order.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string_view>
#include <utility>

#include "classement/classement.h"
#include "fichier/tournoi.h"

namespace qovi::db {

// Result code seen from the row's player -> its sign; the cup cells show results the same way.
inline constexpr std::array<std::pair<int, std::string_view>, 7> SIGNES_BERGER = {
    {{3, "1"}, {2, "½"}, {1, "0"}, {6, "+"}, {4, "-"}, {5, "-"}, {0, ""}}};
// "?" for a code the table does not hold.
std::string_view signe_berger(int code);

// out/<nom_fichier>_Berger.htm. Refusals of the guard, then RienAEditer without a complete round.
std::filesystem::path grille_berger_html(const Tournoi& tournoi);
// The page from standings already computed, with the guard's numbers.
std::filesystem::path _grille_berger_html(const Tournoi& tournoi, const std::map<int, int>& numeros,
                                          const Classement& classement);

}  // namespace qovi::db
