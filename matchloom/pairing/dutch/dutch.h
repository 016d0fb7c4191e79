#pragma once
// The FIDE Dutch system (C.04.3), optionally with Baku acceleration (C.04.7).
#include <memory>

#include "pairing/dutch/options.h"
#include "tournament.h"

namespace matchloom::dutch {

// The package's error kinds, recognised by type; errorTag keeps them apart from other packages'.
struct errorTag;
using TooFewPlayers = FixedError<errorTag, "swiss pairing requires at least 2 active players">;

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

}  // namespace matchloom::dutch
