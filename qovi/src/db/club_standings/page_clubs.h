// The club standings page "_Clubs.htm": the ranking of the teams, then each team with its players.
#pragma once

#include <filesystem>
#include <string>

#include "club_standings/equipes.h"
#include "export/editions/page_html.h"

namespace qovi::db::club_standings {

std::filesystem::path club_standings_html(const Tournoi& tournoi);
std::filesystem::path _club_standings_html(const Tournoi& tournoi, const Classement& cl,
                                           const Reglage& reglage);

std::string _points(double v);
std::string _remarque(const Equipe& e, const Reglage& reglage);
Cellules _cellules_somme(const Equipe& e);
std::string _texte_reglage(const Reglage& r);

}  // namespace qovi::db::club_standings
