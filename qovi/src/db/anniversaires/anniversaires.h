// The birthdays page: the players whose birthday falls during their tournament, with the age reached and
// the board of the active round, so that the arbiter can congratulate them.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fichier/tournoi.h"

namespace qovi::db {

// Indexed by weekday, Monday 0.
inline constexpr std::array<std::string_view, 7> JOURS = {"lundi",    "mardi",  "mercredi", "jeudi",
                                                          "vendredi", "samedi", "dimanche"};
// Days, today included, looked at for a tournament without a start date.
inline constexpr int FENETRE_ANNIVERSAIRES = 7;
// A longer period is a mistyped date, not a tournament.
inline constexpr int ANNEES_PERIODE_MAX = 5;

// (start, end) of one tournament, start not after end. std::invalid_argument, naming both dates, for a
// period longer than ANNEES_PERIODE_MAX years.
std::pair<Date, Date> _periode_anniversaires(const Tournoi& tournoi, const Date& aujourdhui);
// 29 February gives 28 February in a year that has no 29th.
Date _anniversaire(const Date& ne, int annee);

// out/<nom_fichier>_Anniv.htm, or _AnnivTous.htm for several tournaments; `noms`: the name shown for a
// tournament path. RienAEditer when no birthday falls in the period.
std::filesystem::path anniversaires_html(const Tournoi& tournoi,
                                         std::optional<Date> aujourdhui = std::nullopt,
                                         const std::vector<Tournoi*>& tournois = {},
                                         const std::map<std::string, std::string>& noms = {});

}  // namespace qovi::db
