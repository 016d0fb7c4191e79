// The statistics page of a whole event: its tournaments together, named by their short names, with
// the number of players still waiting. The page itself is written by the statistics edition; this
// gathers what the edition needs and hands the work to the main window's report runner.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "evenement.h"  // common3
#include "fichier/tournoi.h"
#include "reference/ffe.h"
#include "registre/evenements/fiches.h"

namespace qovi::forms::event_players {

namespace reg = db::registre;

inline constexpr std::string_view DOSSIER_SORTIE = "out";
inline constexpr std::string_view SUFFIXE_STATISTIQUES = "_Statistiques.htm";

// What the edition receives besides the first tournament and the player base.
struct Statistiques {
  std::vector<db::Tournoi*> tournois;
  std::map<std::string, std::string> noms;  // the tournament's path -> its short name in the event
  std::optional<std::string> titre;         // none for an event without a name
  std::size_t en_attente = 0;
  std::filesystem::path chemin;
};

using Edition = std::function<std::filesystem::path(db::Tournoi&)>;
using BlocTournois = std::function<void(const std::vector<db::Tournoi*>&)>;

// What the event statistics need of the main window and of the editions.
class CadreStatistiques {
 public:
  virtual ~CadreStatistiques() = default;
  // Runs `bloc` with the event's readable tournaments, waiting list left out, as `TournoisEvenement`
  // gives them (open ones from their pages, the others read for the span of `bloc`); `bloc` is not
  // run when none can be read, the user having been told.
  virtual void avec_tournois(const common3::Evenement& ev, const BlocTournois& bloc) = 0;
  virtual reg::Ouverts tournois_par_chemin() = 0;
  // Runs `edition` with `premier` under a busy cursor, then tells "Créé : " and opens the file.
  virtual void rapport(db::Tournoi& premier, const Edition& edition) = 0;
  // The federation player base, or null.
  virtual db::BaseFFE* base_ffe() = 0;
  // Writes the page and returns its path.
  virtual std::filesystem::path statistiques_html(db::Tournoi& premier, db::BaseFFE* base,
                                                  const Statistiques& s) = 0;
};

// Path of the tournament (as the Tournoi gives it) -> its short name, else the tournament's name.
std::map<std::string, std::string> noms_courts(const common3::Evenement& ev,
                                               const std::vector<db::Tournoi*>& tournois);

// Players of the waiting-list file; 0 when it is missing or cannot be read.
std::size_t joueurs_en_attente(const common3::Evenement& ev, const reg::Ouverts& ouverts);

// out/<prefix>_Statistiques.htm next to the event file, the folder made. A short name that could
// lead out of that folder (a hand-edited event file) is refused with the short-name message.
std::filesystem::path chemin_statistiques(const common3::Evenement& ev);

void statistiques_evenement(CadreStatistiques& cadre, const common3::Evenement& ev);

}  // namespace qovi::forms::event_players
