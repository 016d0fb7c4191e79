#pragma once
// The FIDE Burstein system (C.04.4.2): Dutch seeding rounds, then brackets ordered by opposition index.
#include <cstdint>
#include <memory>

#include "pairing/burstein/options.h"
#include "tournament.h"

namespace matchloom::burstein {

// The package's error kinds, recognised by type; errorTag keeps them apart from other packages'.
struct errorTag;
using TooFewPlayers = FixedError<errorTag, "burstein pairing requires at least 2 active players">;
using NoPairingPossible = FixedError<errorTag, "no valid pairing exists for the remaining players">;
using BracketTooLarge = FixedError<errorTag, "bracket floater enumeration exceeds the safety limit">;

class Pairer : public matchloom::Pairer {
 public:
  explicit Pairer(Options opts) : opts_(opts.WithDefaults()) {}
  PairingResult Pair(const Context& ctx, const TournamentState& state) override;
  const Options& options() const { return opts_; }

 private:
  std::int64_t totalRounds(const TournamentState& state) const;
  // The caller's own virtual points replace Baku's.
  bool baku() const { return !opts_.VirtualPoints && opts_.Acceleration == "baku"; }
  PairingResult dutchSeedingPair(const Context& ctx, const TournamentState& state) const;
  PairingResult postSeedingPair(const Context& ctx, const TournamentState& state) const;

  Options opts_;
};

std::unique_ptr<Pairer> New(const Options& opts);
std::unique_ptr<Pairer> NewFromMap(const matchloom::Options& m);

// Half the total, at most 4.
std::int64_t SeedingRounds(std::int64_t totalRounds);
bool IsSeedingRound(std::int64_t round, std::int64_t totalRounds);

}  // namespace matchloom::burstein
