// Creating a player list: the players selected and sorted, their lines written as an HTML page through
// the editions base or as a CSV file, into the current tournament's `out` folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "evenement.h"
#include "listes/modele.h"
#include "listes/valeurs.h"
#include "reference/referentiel.h"

namespace qovi::db::listes {

extern const Table SORTIES;
inline constexpr std::string_view TITRE_DEFAUT = "Liste des participants";

// The file written. RienAEditer without a column or without a selected player (nothing written then);
// every other failure reaches the caller.
std::filesystem::path creer(const Modele& modele, const Entrees& entrees, const Tournoi& courant,
                            BaseFFE* base = nullptr);
// "classement" takes the current tournament's rating name.
std::vector<std::string> entetes(const Modele& modele, const Tournoi& courant);
// (heading name, none for one tournament; path without extension).
std::pair<std::optional<std::string>, std::filesystem::path> _destination(
    const std::vector<const Tournoi*>& tournois, const Tournoi& courant, std::string_view suffixe);
std::string _slug(std::string_view texte);
std::string _ascii(std::string_view texte, std::string_view defaut);
// None when the tournament belongs to no event or the look-up fails.
std::optional<common3::Evenement> _evenement(const Tournoi& tournoi);
std::string nom_evenement(const Tournoi& tournoi);

}  // namespace qovi::db::listes
