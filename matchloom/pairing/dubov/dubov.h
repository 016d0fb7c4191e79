#pragma once
// The FIDE Dubov system (C.04.4.1).
#include <memory>

#include "pairing/dubov/options.h"
#include "tournament.h"

namespace matchloom::dubov {

// "dubov pairing requires at least 1 active player"; recognised by type.
class TooFewPlayers : public Error {
 public:
  TooFewPlayers() : Error("dubov pairing requires at least 1 active player") {}
  std::shared_ptr<const Error> Clone() const override { return std::make_shared<TooFewPlayers>(*this); }
};

// "no valid pairing exists for the remaining players"
class NoPairingPossible : public Error {
 public:
  NoPairingPossible() : Error("no valid pairing exists for the remaining players") {}
  std::shared_ptr<const Error> Clone() const override { return std::make_shared<NoPairingPossible>(*this); }
};

// "dubov bracket too large for transposition enumeration": a search limit was passed.
class BracketTooLarge : public Error {
 public:
  BracketTooLarge() : Error("dubov bracket too large for transposition enumeration") {}
  std::shared_ptr<const Error> Clone() const override { return std::make_shared<BracketTooLarge>(*this); }
};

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
