#pragma once
// The double-Swiss system (FIDE C.04.5): every round a two-game match, paired bracket by bracket with the
// lexicographic machinery; the white participant is White in the first game.
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "pairing/doubleswiss/options.h"
#include "pairing/lexswiss/bracket.h"

namespace matchloom::doubleswiss {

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

// (white ID, black ID) of a match by rules 4.3.1 to 4.3.5.
std::pair<std::string, std::string> AllocateColor(const lexswiss::ParticipantState& a,
                                                  const lexswiss::ParticipantState& b,
                                                  const std::string& topSeedColor);

// Each rule: (white, black, whether the rule decides), given the higher-ranked participant first.
using ruleOutcome = std::tuple<std::string, std::string, bool>;
ruleOutcome colorRule43_1(const lexswiss::ParticipantState& hrp, const lexswiss::ParticipantState& opp,
                          const std::string& topSeedColor);
ruleOutcome colorRule43_2(const lexswiss::ParticipantState& hrp, const lexswiss::ParticipantState& opp,
                          const std::string& topSeedColor);
ruleOutcome colorRule43_3(const lexswiss::ParticipantState& hrp, const lexswiss::ParticipantState& opp,
                          const std::string& topSeedColor);
ruleOutcome colorRule43_4(const lexswiss::ParticipantState& hrp, const lexswiss::ParticipantState& opp,
                          const std::string& topSeedColor);
ruleOutcome colorRule43_5(const lexswiss::ParticipantState& hrp, const lexswiss::ParticipantState& opp,
                          const std::string& topSeedColor);

// C8: 1 for each side that is an upfloater of the bracket meeting an opponent who floated last round.
lexswiss::PairCostFunc c8CostForBracket(const std::vector<lexswiss::Ref>& upfloaters);

}  // namespace matchloom::doubleswiss
