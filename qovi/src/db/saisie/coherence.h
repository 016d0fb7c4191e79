// Consistency checks of a tournament's pairings and results, for what Dade, a hand edit or a
// damaged file can leave inconsistent. Reads the tournament, writes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fichier/tournoi.h"

namespace qovi::db::coherence {

inline constexpr std::string_view ERREUR = "erreur";
inline constexpr std::string_view AVERTISSEMENT = "avertissement";

struct Anomalie {
  std::string gravite;
  int ronde = 0;
  std::string texte;
  bool operator==(const Anomalie&) const = default;
};

// Findings of rounds 1 to the last paired round (to `jusqua` when given), by round, errors first.
std::vector<Anomalie> controler(const Tournoi& tournoi, std::optional<int> jusqua = std::nullopt);
// "2 erreurs, 1 avertissement"; "" without findings.
std::string resume(const std::vector<Anomalie>& anomalies);
// The report by round: a heading per round, then one line per finding.
std::string texte(const std::vector<Anomalie>& anomalies);

}  // namespace qovi::db::coherence
