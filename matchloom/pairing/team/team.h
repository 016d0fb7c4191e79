#pragma once
// The Swiss system for teams (FIDE C.04.6): teams paired bracket by bracket with the lexicographic
// machinery; the home team is White (White on board 1).
#include <memory>

#include "pairing/team/color.h"
#include "pairing/team/options.h"

namespace matchloom::pairing::team {

class Pairer : public matchloom::Pairer {
 public:
  explicit Pairer(const Options& opts) : opts_(opts.WithDefaults()) {}
  PairingResult Pair(const Context& ctx, const TournamentState& state) override;
  const Options& options() const { return opts_; }

 private:
  Options opts_;
};

std::unique_ptr<Pairer> New(const Options& opts);
std::unique_ptr<Pairer> NewFromMap(const matchloom::Options& m);

// Throws Error "participant %s is ineligible for pairing-allocated bye under C2 (C.04.6 2.1.2)".
void validatePreAssignedPAB(const TournamentState& state, const std::string& primaryScore);

}  // namespace matchloom::pairing::team
