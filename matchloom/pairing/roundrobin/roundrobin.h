#pragma once
// Round-robin rounds from the Berger tables (FIDE C.05 Annex 1), computed from the pairing numbers alone.
#include <memory>

#include "pairing/roundrobin/options.h"

namespace matchloom::roundrobin {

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

}  // namespace matchloom::roundrobin
