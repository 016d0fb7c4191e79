// The waiting-list file of an event: a tournament file whose JOUEUR table holds the players not yet
// placed, plus two tables Dade ignores: settings, and one registration per player of the event.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "evenement.h"
#include "fichier/tournoi.h"
#include "registre/attente/inscription.h"

namespace qovi::db::registre {

inline constexpr std::string_view TABLE_REGLAGES = "QOVI_REGISTRE";
inline constexpr std::string_view TABLE_INSCRIPTIONS = "QOVI_INSCRIPTION";
inline constexpr int FORMAT = 1;

inline constexpr std::array<std::pair<std::string_view, std::string_view>, 25> COLONNES = {{
    {"Etat", "TEXT(16)"},
    {"Tournoi", "TEXT(255)"},
    {"Souhait", "TEXT(255)"},
    {"RefFFE", "LONG"},
    {"NrFFE", "TEXT(10)"},
    {"FideCode", "TEXT(16)"},
    {"Nom", "TEXT(100)"},
    {"Prenom", "TEXT(100)"},
    {"NeLe", "DATETIME"},
    {"Source", "TEXT(64)"},
    {"DateInscription", "DATETIME"},
    {"Billet", "TEXT(64)"},
    {"CodeBarres", "TEXT(64)"},
    {"Commande", "TEXT(64)"},
    {"TypeBillet", "TEXT(255)"},
    {"Prix", "TEXT(32)"},
    {"Paiement", "TEXT(64)"},
    {"Confiance", "TEXT(16)"},
    {"Absences", "TEXT(255)"},
    {"Saisie", "MEMO"},
    {"Remarque", "MEMO"},
    {"Fiche", "MEMO"},
    {"Historique", "MEMO"},
    {"Extra", "MEMO"},
    {"Maj", "DATETIME"},
}};
inline constexpr auto NOMS_COLONNES = [] {
  std::array<std::string_view, COLONNES.size()> noms{};
  for (std::size_t i = 0; i < COLONNES.size(); ++i) noms[i] = COLONNES[i].first;
  return noms;
}();
inline constexpr std::array<std::string_view, 3> CHAMPS_JSON = {"Saisie", "Fiche", "Extra"};
// Columns that hold what the request or the ticketing gave of the player beyond his identity.
inline constexpr std::array<std::string_view, 9> COLONNES_PRIVEES = {
    "Billet", "CodeBarres", "Commande", "Paiement", "Saisie", "Remarque", "Fiche", "Historique", "Extra"};

// Saving into a waiting-list file of a newer format (the permission error of the registry).
class ErreurPermission : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// Creating a waiting-list file that exists.
class ErreurFichierExistant : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Registre {
 public:
  // Opens the file, or borrows `tournoi` when the program already has it open (never closed here),
  // then makes sure of the two tables.
  explicit Registre(const std::filesystem::path& chemin, Tournoi* tournoi = nullptr);
  ~Registre();
  Registre(const Registre&) = delete;
  Registre& operator=(const Registre&) = delete;

  std::filesystem::path chemin;
  Tournoi* t = nullptr;
  bool propre = false;
  // Registrations are not written: the file's format is newer or unreadable.
  bool lecture_seule = false;

  void close();

  std::optional<std::string> reglage(std::string_view variable,
                                     std::optional<std::string> defaut = std::nullopt);
  // Allowed on a read-only file too.
  void regler(std::string_view variable, std::string_view valeur);

  // In increasing Id order.
  std::vector<Inscription> inscriptions();
  // Inserts (giving the record its Id) or updates by Id; sets Maj. Returns the Id.
  std::int64_t enregistrer(Inscription& ins);
  // The first registration, in the order of `liste` (read afresh when none), surely of this player.
  std::optional<Inscription> inscription_de(const Fiche& fiche,
                                            const std::vector<Inscription>* liste = nullptr);
  std::optional<Inscription> inscription_billet(std::string_view billet);

  std::vector<std::string> _tables();
  void _assurer_tables();
  std::vector<Valeur> _valeurs(Inscription& ins) const;

 private:
  std::unique_ptr<Tournoi> possede_;
};

// Date normalisation for storage: a date at midnight, a date-time to the second, a readable text.
std::optional<DateHeure> _date_heure(const Valeur& v);

// The blank model: a file path, or a file's content.
using Modele = std::variant<std::filesystem::path, std::string>;

// Makes the event's waiting-list file (readable by its owner only) and returns its path.
std::filesystem::path creer(const common3::Evenement& ev, const Modele& modele);

}  // namespace qovi::db::registre
