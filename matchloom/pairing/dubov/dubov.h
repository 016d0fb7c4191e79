#pragma once
// The FIDE Dubov system (C.04.4.1).
#include <memory>

#include "pairing/dubov/options.h"
#include "tournament.h"

namespace matchloom::dubov {

// The package's error kinds, recognised by type; errorTag keeps them apart from other packages'.
struct errorTag;
using TooFewPlayers = FixedError<errorTag, "dubov pairing requires at least 1 active player">;
using NoPairingPossible = FixedError<errorTag, "no valid pairing exists for the remaining players">;
// A search limit was passed.
using BracketTooLarge = FixedError<errorTag, "dubov bracket too large for transposition enumeration">;

inline constexpr int NumDubovViolations = 7;

class Pairer : public matchloom::Pairer {
 public:
  explicit Pairer(Options opts) : opts_(opts.WithDefaults()) {}
  PairingResult Pair(const Context& ctx, const TournamentState& state) override;
  const Options& options() const { return opts_; }

 private:
  Options opts_;
};

std::unique_ptr<Pairer> New(const Options& opts);
std::unique_ptr<Pairer> NewFromMap(const matchloom::Options& m);

}  // namespace matchloom::dubov
