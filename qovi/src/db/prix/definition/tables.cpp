/*
 * Holds the fixed code and label pairs of the prize definition, each private array being exposed
 * as a Table under the same name without its final underscore. Lookups go by code; libelle_requis
 * is the strict form, for codes that must exist.
 */
#include "prix/definition/tables.h"

#include <stdexcept>

namespace qovi::db::prix {

namespace {

constexpr Paire TYPES_[] = {{"general", "Général"}, {"feminin", "Féminin"}, {"nc", "NC"},
                            {"pays", "Pays"},       {"ligue", "Ligue"},     {"comite", "Comité"},
                            {"club", "Club"},       {"elo", "Elo"},         {"categorie", "Catégorie"}};
// Links nc to elo, since LIBELLES_ORDRE has an entry for elo and none for nc.
constexpr Paire GROUPE_[] = {{"nc", "elo"}};
constexpr Paire LIBELLES_ORDRE_[] = {
    {"feminin", "Prix féminin"},      {"pays", "Prix pays"}, {"ligue", "Prix ligue"},
    {"comite", "Prix comité"},        {"club", "Prix club"}, {"elo", "Tranches Elo"},
    {"categorie", "Catégories d'âge"}};
constexpr Paire LIBELLES_ATTRIBUTION_[] = {
    {"A la Place", "À la place"}, {"Hort", "Hort"}, {"Partagé", "Partagé"}};
constexpr Paire LIBELLES_CAT_[] = {{"U08", "Petit-Poussin"}, {"U10", "Poussin"},     {"U12", "Pupille"},
                                   {"U14", "Benjamin"},      {"U16", "Minime"},      {"U18", "Cadet"},
                                   {"U20", "Junior"},        {"S50", "Senior Plus"}, {"S65", "Vétéran"}};
constexpr Paire RESTES_[] = {{"aucun", "non distribué"},
                             {"premier", "au meilleur ex æquo"},
                             {"repartir", "réparti dans l'ordre des ex æquo"}};
// U08 and S50 have no entry here, so a lookup must allow for none. "Veteran" has no accents,
// unlike the label in LIBELLES_CAT.
constexpr Paire DADE_CATS_[] = {{"U20", "Junior"},   {"U18", "Cadet"},   {"U16", "Minime"},
                                {"U14", "Benjamin"}, {"U12", "Pupille"}, {"U10", "Poussin"},
                                {"S65", "Veteran"}};

}  // namespace

const Table TYPES{TYPES_};
const Table GROUPE{GROUPE_};
const Table LIBELLES_ORDRE{LIBELLES_ORDRE_};
const Table LIBELLES_ATTRIBUTION{LIBELLES_ATTRIBUTION_};
const Table LIBELLES_CAT{LIBELLES_CAT_};
const Table RESTES{RESTES_};
const Table DADE_CATS{DADE_CATS_};

// Builds a new object at each call, so a caller may change its own.
Objet partage_defaut() { return {{"taux", 50}, {"arrondi", 0}, {"minimum", 0}, {"reste", "aucun"}}; }

// Turns a failed lookup into an exception naming the code, instead of an empty label.
std::string libelle_requis(Table table, std::string_view code) {
  if (auto l = libelle(table, code)) return std::string(*l);
  throw std::out_of_range("Valeur inconnue : « " + std::string(code) + " »");
}

}  // namespace qovi::db::prix
