// The standings page "_Cl.htm" and the standings CSV file "_Cl.csv" after the last complete round.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "classement/classement.h"

namespace qovi::db {

std::filesystem::path classement_html(const Tournoi& tournoi);
std::filesystem::path classement_csv(const Tournoi& tournoi);

// The same from standings already computed.
std::filesystem::path _classement_html(const Tournoi& tournoi, const Classement& cl);
std::filesystem::path _classement_csv(const Tournoi& tournoi, const Classement& cl);

std::string _nombre_csv(const ValeurDepartage& v);

// Shared by the standings editions: the card's text of a field ("" when missing), and the tournament
// rating shown on pages (the rating column, else "Elo", else "").
std::string texte_fiche(const Joueur& j, std::string_view champ);
// The FIDE title shown in editions ("GM", "WIM"...), "" without one.
std::string titre_fide(const Joueur& j);
std::string cote_affichee(const Joueur& j, const std::string& colonne);
// The type letter of the rating column, trimmed.
std::string type_cote(const Joueur& j, const std::string& colonne);

}  // namespace qovi::db
