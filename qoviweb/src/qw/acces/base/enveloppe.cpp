/*
 * Builds the parts that replies share: the format, version and time stamp, and the absence to
 * announce for a player in a given round.
 */
#include "acces/base/enveloppe.h"

#include <fmt/format.h>

#include <ctime>

#include "acces/base/constantes.h"
#include "export/journal.h"
#include "versions.h"

namespace qw {

std::string numero() { return common3::numero_application(); }

nlohmann::ordered_json params() {
  const std::time_t maintenant = std::time(nullptr);
  std::tm local{};
  localtime_r(&maintenant, &local);
  nlohmann::ordered_json p;
  p["format"] = std::string(FORMAT);
  p["prg"] = numero();
  // tm counts years from 1900 and months from 0, hence the two additions.
  p["stamp"] = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                           local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return p;
}

std::optional<nlohmann::ordered_json> absence_prochaine(const qovi::db::Tournoi& t, const qovi::db::Joueur& j,
                                                        int ronde) {
  const int nbr = t.nbr_rondes();
  // parties is indexed by the round number itself, so a round equal to its size is already past
  // the end.
  if (ronde < 1 || ronde > nbr || ronde >= static_cast<int>(j.parties.size())) return std::nullopt;
  std::string statut = qovi::db::statut_absence(j.parties[static_cast<std::size_t>(ronde)]);
  if (statut == "present") return std::nullopt;
  // With 5 rounds, forfeits "F" in 3, 4 and 5 turn "absent" at round 3 into "abandon"; at round 5
  // nothing follows, so it stays "absent".
  if (statut == "absent" && ronde < nbr) {
    bool toujours = true;
    for (int r = ronde; r <= nbr && r < static_cast<int>(j.parties.size()); ++r)
      toujours = toujours && j.parties[static_cast<std::size_t>(r)].cl == "F";
    if (toujours) statut = "abandon";
  }
  return nlohmann::ordered_json{{"statut", statut}, {"ronde", ronde}};
}

}  // namespace qw
