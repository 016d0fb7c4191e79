// The event-site document of a tournament, format 2, and its private complement. Private data
// (the columns and INFO variables listed below) never enter the public document.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "fichier/tournoi.h"

namespace qovi::db::publication {

using Document = nlohmann::ordered_json;

inline constexpr int FORMAT_V2 = 2;
inline constexpr std::array<std::string_view, 5> CHAMPS_PRIVES = {"Adresse", "CP", "Tel", "EMail",
                                                                  "Commentaire"};
inline constexpr std::array<std::string_view, 2> MONTANTS_PRIVES = {"InscriptionRegle", "InscriptionDu"};
inline constexpr std::array<std::string_view, 6> INFO_PRIVEES = {"FTPURL",   "FTPDirectory", "FTPFileName",
                                                                 "FTPLogin", "FTPPassword",  "UserRef"};

// Header, players, pairings and results outside the pairings; with `complet`, the rest of every
// card and the public INFO variables ("info_plus"), so that the file can be rebuilt.
Document json_tournoi_v2(const Tournoi& t, const std::string& tag, std::int64_t rang,
                         const std::string& couleur, const std::string& prg, bool complet = false);

// The players' private fields (tied by "ref") and the private INFO variables, filled values only.
// The site password is left out until it can be stored enciphered.
Document json_prive_v2(const Tournoi& t, const std::string& tag, const std::string& prg);

// Value encodings of the documents.
std::string _texte(const Valeur& v);
std::int64_t _nombre(const Valeur& v);
std::string _date_iso(std::string_view texte);
std::string _date_fiche(const Valeur& v);

}  // namespace qovi::db::publication
