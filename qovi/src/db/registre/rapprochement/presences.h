// Where each player of an event is, and which players are entered more than once.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "registre/evenements/fiches.h"

namespace qovi::db::registre {

// One player in one tournament of the event, or in the waiting list (tournoi NOM_REGISTRE).
struct Presence {
  std::string tournoi;
  std::string chemin;
  int ref = 0;
  Fiche fiche;

  std::string nom_complet() const;
  bool operator==(const Presence&) const = default;
};

struct LecturePresences {
  std::vector<Presence> presences;
  std::vector<std::string> messages;
  std::vector<std::string> illisibles;  // short names of the files that exist but could not be read
};
LecturePresences lire_presences(const common3::Evenement& ev, const Ouverts& ouverts,
                                bool avec_registre = true);

// The presences file by file (tournaments in event order, then the waiting list when asked and
// present), and one message per missing or unreadable file.
std::pair<std::vector<Presence>, std::vector<std::string>> presences(const common3::Evenement& ev,
                                                                     const Ouverts& ouverts,
                                                                     bool avec_registre = true);

// Sure groups (one player in several places, joined transitively) and doubtful pairs (same name,
// no proof: "même joueur ?"), at most one pair between two groups.
std::pair<std::vector<std::vector<Presence>>, std::vector<std::vector<Presence>>> groupes_doublons(
    const std::vector<Presence>& liste);

// Where the player of `fiche` already is in the event, outside the files of `sauf`.
std::vector<Presence> inscrit_ailleurs(const common3::Evenement& ev, const Fiche& fiche,
                                       const Ouverts& ouverts,
                                       const std::vector<std::filesystem::path>& sauf = {});

}  // namespace qovi::db::registre
