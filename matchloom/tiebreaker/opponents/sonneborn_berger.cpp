#include <memory>

#include "tiebreaker/opponents/buchholz.h"
#include "tiebreaker/registry.h"
#include "tiebreaker/tiebreaker.h"

namespace matchloom::tiebreaker {

namespace {

contributionList sonnebornBergerContributions(std::string_view playerID, const opponentTable& table) {
  contributionList list;
  for (const auto& r : table.recordsOf(playerID)) {
    if (!r.Played && r.Category == None) continue;
    const bool real = countsRealOpponent(r, table);
    const double s = real ? table.adjustedScoreOf(r.OpponentID) : dummyScore(playerID, r, table);
    list.push_back({s * r.Points, s, r.Points, real ? false : r.IsVUR});
  }
  return list;
}

class SonnebornBerger : public TieBreaker {
 public:
  explicit SonnebornBerger(bool cut1) : cut1_(cut1) {}

  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    const auto table = buildOpponentRecords(state, scores);
    return valuesFor(scores, [&](const PlayerScore& s) {
      auto list = sonnebornBergerContributions(s.PlayerID, table);
      if (cut1_) list = cutLeastSonnebornBerger(std::move(list));
      return sumValues(list);
    });
  }
  std::string ID() const override { return cut1_ ? "sonneborn-berger-cut1" : "sonneborn-berger"; }
  std::string Name() const override { return cut1_ ? "Sonneborn-Berger Cut-1" : "Sonneborn-Berger"; }

 private:
  bool cut1_;
};

}  // namespace

void registerSonnebornBerger() {
  for (bool cut1 : {false, true}) {
    Register(SonnebornBerger(cut1).ID(), [cut1] { return std::make_unique<SonnebornBerger>(cut1); });
  }
}

}  // namespace matchloom::tiebreaker
