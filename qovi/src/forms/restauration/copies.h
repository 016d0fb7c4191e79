// The copies of a tournament in its auto_save folder: how they are named, recognised and labelled.
#pragma once

#include <compare>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fichier/identite/identite.h"
#include "fichier/odbc/valeur.h"

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms::restauration {

inline constexpr const char* MOTIF_RESTAURATION = "avant_restauration";
inline constexpr const char* MOTIF_REIMPORT = "avant_reimport";

struct Copie {
  db::DateHeure date;
  std::string motif;
  std::filesystem::path chemin;
  auto operator<=>(const Copie&) const = default;
};

// The readable label of a reason code.
std::string libelle_motif(const std::string& motif);

// The copy that `nom` names for the stem `stem` (letter case ignored), if it is one.
std::optional<Copie> lire_nom(const std::string& stem, const std::filesystem::path& dossier,
                              const std::string& nom);

// The copies of `tournoi`, newest first; none when the folder is missing or cannot be listed.
std::vector<Copie> sauvegardes(const db::Tournoi& tournoi);

// A backup of another tournament made under the same name in the same folder: another identity, or, where
// either has none, other players (`db::rejeu::copie_d_un_autre_tournoi`).
bool autre_tournoi(const Copie& copie, const db::Tournoi& tournoi);

// "01/03/2024 14:07:09", with `separateur` between the date and the time.
std::string texte_date(const db::DateHeure& d, const std::string& separateur = " ");

}  // namespace qovi::forms::restauration
