#pragma once
// The FIDE Lim system: score groups paired outward-in, the median group last.
#include <memory>
#include <vector>

#include "pairing/lim/options.h"
#include "pairing/swisslib/player.h"
#include "tournament.h"

namespace matchloom::lim {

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

// The lowest-scored eligible player, among those the lowest-ranked.
struct LimByeSelector {
  const swisslib::PlayerState* SelectBye(const std::vector<const swisslib::PlayerState*>& players) const;
};

}  // namespace matchloom::lim
