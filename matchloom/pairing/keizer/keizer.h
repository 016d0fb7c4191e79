#pragma once
// Keizer pairing: players ranked by Keizer score meet their neighbours in the ranking, with limits on
// repeat pairings; a weighted matching of least rank distance takes over when the top-down pass fails.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pairing/keizer/options.h"
#include "pairing/swisslib/player.h"

namespace matchloom::pairing::keizer {

class Pairer : public matchloom::Pairer {
 public:
  explicit Pairer(const Options& opts) : opts_(opts.WithDefaults()) {}
  PairingResult Pair(const Context& ctx, const TournamentState& state) override;
  const Options& options() const { return opts_; }

 private:
  Options opts_;
};

std::unique_ptr<Pairer> New(const Options& opts);

// Player ID to opponent ID to the rounds in which they met.
using pairingHistory = std::map<std::string, std::map<std::string, std::set<std::int64_t>>>;

pairingHistory buildHistory(const std::vector<RoundData>& rounds, bool forfeitCountsAsMet);
// Whether a and b may meet in round `round` under the repeat rules.
bool canPair(const std::string& a, const std::string& b, const Options& opts, const pairingHistory& history,
             std::int64_t round);
// Players keep their numbers; late entrants are numbered after the highest, in rating order.
std::vector<PlayerEntry> assignKeizerPairingNumbers(const std::vector<PlayerEntry>& players);

}  // namespace matchloom::pairing::keizer
