// The federation's local base as this program reads it: a SQLite copy of the file (an Access
// Data.mdb is converted) with case-folded copies of the searched columns, kept in the per-user
// data folder and rebuilt whenever the file changes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "fichier/odbc/odbc.h"

namespace qovi::db {

// Case-folded copies of JOUEUR.Nom/Prenom and CLUB.Nom/Commune, null where the source is null.
inline constexpr const char* NOM_PLIE = "qovi_nom";
inline constexpr const char* PRENOM_PLIE = "qovi_prenom";
inline constexpr const char* COMMUNE_PLIEE = "qovi_commune";
// JOUEUR.FideCode as a number (numero_fide), null when it holds none.
inline constexpr const char* FIDE_NUMERO = "qovi_fide";

// The ASCII digits of a text made only of decimal digits (of any script); none otherwise.
std::optional<std::string> chiffres_decimaux(std::string_view s);
// The number a FIDE id holds: the trimmed text is all digits; leading zeros dropped ("0" for
// zeros only). None when it holds anything else.
std::optional<std::string> numero_fide(std::string_view code);

// Folder of the copies: brisquel/ffe in the per-user application-data folder ($APPDATA, else
// $XDG_DATA_HOME, else ~/.local/share), private to the user.
std::filesystem::path dossier_copies_ffe();

// The up-to-date copy of `source`, built when missing or when `source` changed. A file that is
// neither an Access nor a SQLite base, or that lacks JOUEUR or CLUB, is refused.
std::filesystem::path copie_locale(const std::filesystem::path& source);

// The copy of `source`, opened read-only.
Connexion ouvrir_base_locale(const std::filesystem::path& source);

}  // namespace qovi::db
