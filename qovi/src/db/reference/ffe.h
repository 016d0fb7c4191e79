// Read-only access to the federation's player base (tables JOUEUR and CLUB): the local file
// Data.mdb, read through a SQLite copy whose search columns are case-folded, or the federation's
// SQL Server through the FreeTDS ODBC driver.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fichier/odbc/odbc.h"
#include "fichier/odbc/valeur.h"

namespace qovi::db {

// JOUEUR columns a player record holds, in query order; ClubNom and ClubLigue follow.
extern const std::array<std::string_view, 19> COLONNES;
// Columns the server's JOUEUR lacks: always null there unless a complement base fills them.
extern const std::array<std::string_view, 3> ABSENTES_NET;

// Server settings: "server", "database", "user", "password".
using ReglagesServeur = std::map<std::string, std::string, std::less<>>;
// Default settings, in order; only the database has a built-in value.
extern const std::array<std::pair<std::string_view, std::string_view>, 4> NET_DEFAUT;

// The ODBC driver of the federation's server, as odbcinst.ini registers it.
inline constexpr const char* PILOTE_SQL_SERVER = "FreeTDS";

// The server's connection string; every value is brace-quoted, so no value can add a
// keyword. It holds the password: never log or show it. A missing key raises std::out_of_range.
std::string chaine_connexion_serveur(const ReglagesServeur& net, std::string_view pilote = PILOTE_SQL_SERVER);

// The local base file is missing (or no path was given).
class BaseIntrouvable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A player record (COLONNES, ClubNom, ClubLigue) or a club record (Ref, NrFFE, Nom, Ligue,
// Commune), values as the driver returns them.
using Enregistrement = Fiche;

struct CodesClubs {
  std::map<std::int64_t, std::string> par_ref;
  // Club name trimmed and case-folded -> code; none when clubs of that name have different codes.
  std::map<std::string, std::optional<std::string>> par_nom;
};

class BaseFFE {
 public:
  // A non-empty `net` selects the server (and `path` is ignored); `complement`, a local base that
  // fills the server's missing columns, is used only then and silently dropped when it fails.
  explicit BaseFFE(const std::optional<std::filesystem::path>& path = std::nullopt,
                   const std::optional<ReglagesServeur>& net = std::nullopt,
                   const std::optional<std::filesystem::path>& complement = std::nullopt);

  // At most `limite` players by name and first name, licence code ("K12345") or FIDE id (digits),
  // sorted by name then first name. Name searches ignore case, accented letters included.
  std::vector<Enregistrement> chercher_joueurs(std::string_view nom, std::string_view prenom = "",
                                               std::int64_t limite = 300);
  // One player by base reference (0 < ref < 10,000,000), else licence code, else FIDE id (the
  // exact number only). `ref_ffe` may be a number or a text holding one; anything else is
  // std::invalid_argument.
  std::optional<Enregistrement> trouver(const Valeur& ref_ffe = Valeur{},
                                        const std::optional<std::string>& nr_ffe = std::nullopt,
                                        const std::optional<std::string>& fide_code = std::nullopt);
  CodesClubs codes_clubs();
  // At most `limite` clubs whose town, name or code matches, sorted by town then name.
  std::vector<Enregistrement> chercher_clubs(std::string_view filtre, std::int64_t limite = 300);

  // The tournament card of a base player; a record without Ref raises std::out_of_range.
  static Fiche vers_fiche_tournoi(const Enregistrement& j);

  void close();

  const std::optional<ReglagesServeur>& net() const { return net_; }
  Connexion& conn() { return conn_; }
  Connexion* complement() { return complement_ ? &*complement_ : nullptr; }
  // Local base: the day its file was last modified; server: none.
  const std::optional<Date>& date() const { return date_; }
  const std::string& description() const { return description_; }

 private:
  bool serveur() const { return net_.has_value(); }
  std::string col(std::string_view c) const;
  std::string colonnes_joueur() const;
  std::string top(std::int64_t limite) const;
  std::string recherche(std::string_view colonne) const;
  std::string condition_fide(const std::string& motif, const std::string& numero,
                             std::vector<Valeur>& parametres) const;
  std::string comme(std::string_view colonne, const std::string& motif,
                    std::vector<Valeur>& parametres) const;
  std::vector<Enregistrement> joueurs(const std::string& sql, const std::vector<Valeur>& parametres);
  void completer(std::vector<Enregistrement>& joueurs);

  // Filled in this order by the constructor: conn_ is opened last.
  std::optional<ReglagesServeur> net_;
  std::optional<Date> date_;
  std::string description_;
  std::optional<Connexion> complement_;
  Connexion conn_;
};

// Fills the server-missing columns of `joueurs` from a complement base, by Ref, in batches of at
// most 200 references; values already present stay.
void completer_joueurs(Connexion& complement, std::vector<Enregistrement>& joueurs);

}  // namespace qovi::db
