// How values of a tournament file are written into the event-site documents, what the documents'
// files are called, the last paired round and the published round schedule.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

#include "classement/classement.h"
#include "fichier/tournoi.h"

namespace qovi::db::publication {

using Document = nlohmann::ordered_json;

// Texts and numbers never fail on a value's content: unreadable gives "", 0.
std::string _texte(const Valeur& v);
std::int64_t _nombre(const Valeur& v);
// An integer when the amount is whole (15.0 gives 15), else the real; 0 when unreadable.
Document _montant(const Valeur& v);
// "%Y-%m-%d" of a date-time text, "" when empty or unreadable.
std::string _date_iso(std::string_view texte);
std::string _date_fiche(const Valeur& v);
// The display text of a value that has one, else the number (an integer when whole); 0 for none.
Document _valeur_departage_v2(const ValeurDepartage& v);

// One entry per round: its start "%Y-%m-%dT%H:%M", or null.
Document horaires_v2(const Tournoi& t);
// A round robin has its next round paired as soon as the previous one is complete.
int derniere_ronde_appariee(const Tournoi& t);

// The tournament's name on the event site: ASCII letters, digits, "-" and "_", 60 at most, never empty.
std::string tag_fichier(std::string_view tag);
std::string nom_fichier_v2(std::string_view tag);
std::string nom_fichier_prive_v2(std::string_view tag);

}  // namespace qovi::db::publication
