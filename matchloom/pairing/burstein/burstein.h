#pragma once
// The FIDE Burstein system (C.04.4.2): Dutch seeding rounds, then brackets ordered by opposition index.
#include <cstdint>
#include <memory>

#include "pairing/burstein/options.h"
#include "tournament.h"

namespace matchloom::burstein {

// "burstein pairing requires at least 2 active players"; recognised by type.
class TooFewPlayers : public Error {
 public:
  TooFewPlayers() : Error("burstein pairing requires at least 2 active players") {}
  std::shared_ptr<const Error> Clone() const override { return std::make_shared<TooFewPlayers>(*this); }
};

// "no valid pairing exists for the remaining players"
class NoPairingPossible : public Error {
 public:
  NoPairingPossible() : Error("no valid pairing exists for the remaining players") {}
  std::shared_ptr<const Error> Clone() const override { return std::make_shared<NoPairingPossible>(*this); }
};

// "bracket floater enumeration exceeds the safety limit"
class BracketTooLarge : public Error {
 public:
  BracketTooLarge() : Error("bracket floater enumeration exceeds the safety limit") {}
  std::shared_ptr<const Error> Clone() const override { return std::make_shared<BracketTooLarge>(*this); }
};

class Pairer : public matchloom::Pairer {
 public:
  explicit Pairer(Options opts) : opts_(opts.WithDefaults()) {}
  PairingResult Pair(const Context& ctx, const TournamentState& state) override;
  const Options& options() const { return opts_; }

 private:
  std::int64_t totalRounds(const TournamentState& state) const;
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
