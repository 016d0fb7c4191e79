// One registration of an event's player, kept in its waiting-list file whether the player waits or
// plays: identity, state, history, a copy of the card, the requests and the ticketing data.
// No record is ever deleted: a player who leaves changes the state of his record.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "fichier/odbc/valeur.h"

namespace qovi::db::registre {

// Maps of a record, stored as JSON in the order of their keys.
using Carte = nlohmann::ordered_json;

inline constexpr std::string_view RESERVE = "reserve";
inline constexpr std::string_view AFFECTE = "affecte";
inline constexpr std::string_view RETIRE = "retire";
inline constexpr std::string_view DESINSCRIT = "desinscrit";
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 4> LIBELLES_ETAT = {{
    {RESERVE, "à affecter"},
    {AFFECTE, "affecté"},
    {RETIRE, "retiré"},
    {DESINSCRIT, "désinscrit"},
}};

// Wherever a tournament name is expected, the waiting list's own players stand under this name.
inline constexpr std::string_view NOM_REGISTRE = "En attente";
// Keys of Extra: the tournament chosen by hand; the registration file the ticket was missing from.
inline constexpr std::string_view CLE_PLACE_MAIN = "place_main";
inline constexpr std::string_view CLE_MANQUANT = "manquant";

struct Inscription {
  std::optional<std::int64_t> Id;
  std::string Etat{RESERVE};
  std::string Tournoi;
  std::string Souhait;
  std::optional<std::int64_t> RefFFE;
  std::string NrFFE;
  std::string FideCode;
  std::string Nom;
  std::string Prenom;
  Valeur NeLe;  // a date or date-time as the card gives it, or NULL
  std::string Source;
  std::optional<DateHeure> DateInscription;
  std::string Billet;
  std::string CodeBarres;
  std::string Commande;
  std::string TypeBillet;
  std::string Prix;
  std::string Paiement;
  std::string Confiance;
  std::string Absences;
  Carte Saisie = Carte::object();
  std::string Remarque;
  Carte Fiche = Carte::object();
  std::string Historique;
  Carte Extra = Carte::object();
  std::optional<DateHeure> Maj;

  // The JSON columns that did not decode when read, by column name: written back as they were while
  // their field stays empty, so that nothing unreadable is lost.
  std::map<std::string, std::string, std::less<>> json_illisible;

  // NrFFE, FideCode, RefFFE, Nom, Prenom, NeLe: the shape of a card for the identity comparison.
  db::Fiche identite() const;
  std::string nom_complet() const;
  // Identity and card copy from a player card; nothing else changes.
  void prendre_fiche(const db::Fiche& fiche);
  // Appends "dd/mm/YYYY HH:MM texte\n"; `quand` defaults to now (local time).
  void noter(std::string_view texte, std::optional<DateHeure> quand = std::nullopt);
};

// The card without the check-in mark, the fixed board and empty entries, dates as YYYY-mm-dd.
Carte copie_fiche(const Fiche& fiche);
// The card a removed player is put back with: the copy's card fields, dates left as text.
Fiche fiche_depuis_copie(const Carte& copie);
std::string libelle(std::string_view etat, std::string_view tournoi = "");

// The current local date and time, to the second.
DateHeure maintenant();

}  // namespace qovi::db::registre
