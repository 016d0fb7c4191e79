// The tournament file's tables (INFO, JOUEUR, CLUB) and the blank tournament, from one definition.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qovi::db {

inline constexpr int EXEMPT_REF = 1;      // the bye pseudo-player
inline constexpr int NB_RONDES_MAX = 24;  // per-round columns Rd01.. Rd24
// Start numbers of the engine's file have four digits: a larger field shifts its lines.
inline constexpr int JOUEURS_MAX = 9999;

struct ColonneSchema {
  std::string nom;
  std::string type;  // Access form: LONG, TEXT(n), DATETIME, CURRENCY, YESNO
};

struct TableSchema {
  std::string nom;
  std::vector<ColonneSchema> colonnes;
};

// Per-round column prefix of JOUEUR: rd(3) is "Rd03"; then "Cl", "Adv", "Res".
std::string rd(int ronde);

// The card columns copied between tournament files, in order; the third, "Nom", carries
// "EXEMPT" in the bye pseudo-player's row.
extern const std::vector<std::string> CHAMPS_JOUEUR;

const TableSchema& table_info();
const TableSchema& table_joueur();  // Ref, the card columns, then the per-round columns
const TableSchema& table_club();

// The columns every write needs (Ref and each round's three) missing from `colonnes`, in schema order.
// Names compare without case, as the database does.
std::vector<std::string> colonnes_manquantes_joueur(const std::vector<std::string>& colonnes);

// Type of a JOUEUR column in Access form; empty for an unknown column.
std::string type_colonne_joueur(const std::string& nom);

// INFO rows of the blank tournament.
const std::vector<std::pair<std::string, std::string>>& info_vierge();

// Statements (SQLite dialect) that make the blank tournament in an empty database.
std::vector<std::string> instructions_vierge();

// Our schema has no trigger and no view: one in a file came from elsewhere, and a trigger would run on
// our writes. The query lists them as (type, name) rows; `objet_etranger` names one for the user.
inline constexpr const char* SQL_OBJETS_ETRANGERS =
    "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view') ORDER BY rowid";
std::string objet_etranger(const std::string& type, const std::string& nom);
// An object's name as a message quotes it: past NOM_CITE_MAX bytes cut on a character, "…" after it (a
// box as wide as a name of thousands of characters leaves the screen, its button with it).
inline constexpr std::size_t NOM_CITE_MAX = 60;
std::string nom_cite(std::string_view nom);
// INFO, JOUEUR or CLUB, in any case, as the database compares names.
bool table_du_schema(const std::string& nom);

}  // namespace qovi::db
