// The federation's code tables as tournament files store them, the shared result-code tables and
// the small functions built on them. Everything here is fixed at load time and read without locks.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "fichier/odbc/valeur.h"
#include "fichier/stockage/schema.h"  // EXEMPT_REF, NB_RONDES_MAX

namespace qovi::db {

class Joueur;

inline constexpr int ELO_ESTIME = 1399;  // rating of a blank card, type "E"
inline constexpr int RES_ZERO_ZERO = 7;  // a played game both players lost; not a Dade code

// One (code, label) row of a choice list; tables iterate in display order.
struct Paire {
  std::string_view code;
  std::string_view libelle;
};
using Table = std::span<const Paire>;

// The label of a code in a table, none when absent.
std::optional<std::string_view> libelle(Table table, std::string_view code);

// Result codes 0-7 seen from White, indexed by code.
extern const std::array<std::string_view, 8> RES_STR;
extern const std::array<double, 8> RES_POINTS;
extern const std::array<int, 8> RES_INVERSE;
struct LibelleResultat {
  int code;
  std::string_view libelle;
};
extern const std::array<LibelleResultat, 8> RES_LIBELLES;  // in display order 3, 1, 2, 6, 4, 5, 0, 7

// Player-card vocabularies.
extern const Table SEXES;
extern const Table CATEGORIES;
struct TrancheAge {
  int borne;  // highest age of the band
  std::string_view code;
};
extern const std::span<const TrancheAge> TRANCHES_AGE;  // above the last band: "Vet"
extern const Table CATEGORIES_U;                        // category code -> "U08" ... "S65"
extern const Table AFFILIATIONS;
extern const Table TITRES;
extern const Table TITRES_ANCIENS;  // older title codes -> current ones
extern const Table ELO_TYPES;
extern const Table CHAMP_TYPE_CLASSEMENT;  // rating column -> column of its rating type

// Geography.
extern const Table LIGUES;
extern const Table DEPARTEMENTS;           // "01".."19", "2A", "2B", "21".."95"
extern const Table FEDERATIONS;            // "FID" first, then by French name
extern const Table FEDERATIONS_ANCIENNES;  // codes still read from older files -> current ones

// Player-list vocabularies; FILTRES and CODES_FILTRES correspond index for index.
extern const std::array<std::string_view, 9> FILTRES;
extern const std::array<std::string_view, 9> CODES_FILTRES;
extern const std::array<std::string_view, 6> TRIS;
extern const std::array<std::string_view, 9> RUPTURES;
extern const std::array<std::string_view, 2> AFFICHAGES;

// The first three characters of a card's category ("SenM" -> "Sen"), trimmed; none when empty.
std::optional<std::string> categorie_tournoi(const std::optional<std::string>& cat);

// Age category on `aujourd_hui` (today when none): the age counts whole years, one more from
// September on. A missing birth date is the caller's error (std::invalid_argument).
std::string categorie(const std::optional<Date>& ne_le,
                      const std::optional<Date>& aujourd_hui = std::nullopt);

// Normalised FIDE title code: trimmed, lower-cased, older codes mapped; "" for no title.
std::string code_titre(const std::optional<std::string>& valeur);

// Current federation code: trimmed, upper-cased, older codes mapped ("PKR" -> "PRK").
std::string code_federation(const std::optional<std::string>& valeur);

// "67 - Bas-Rhin" for the club code "B67068"; the key alone for an unknown department; none
// for a code too short or not starting with a letter.
std::optional<std::string> comite_du_club(const std::optional<std::string>& code_club);

// The card's fixed board 1-1000, 0 when none or unreadable.
int table_fixe(const Fiche& fiche);

// A filter is an index of FILTRES or a code of CODES_FILTRES; anything else is the caller's error
// (std::out_of_range).
using Filtre = std::variant<int, std::string_view>;

bool filtre_fiche(const Fiche& fiche, const Filtre& filtre, bool forfait_general = false,
                  bool forfait_ronde = false);
// `ronde` 0 counts only the general forfeit; `nbr_rondes` 0 counts nobody as withdrawn.
bool filtre_joueur(const Joueur& j, const Filtre& filtre, int ronde, int nbr_rondes);

}  // namespace qovi::db
