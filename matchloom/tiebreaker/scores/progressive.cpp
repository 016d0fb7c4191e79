/*
 * Computes the sum of a player's running scores after each round, with a variant that leaves out
 * the first round's subtotal. buildRoundScores first turns games and byes into a table of points
 * per player and round; Progressive::Compute then accumulates each requested player's row. The
 * table is rebuilt on every call, and its order is that of state.Rounds, on which the result
 * depends.
 */
#include <map>
#include <memory>

#include "tiebreaker/records/points.h"
#include "tiebreaker/registry.h"
#include "tiebreaker/tiebreaker.h"

namespace matchloom::tiebreaker {

namespace {

using roundScores = std::map<std::string, std::vector<double>, std::less<>>;

// Points of every listed player in every round, by position in the round list.
roundScores buildRoundScores(const TournamentState& state) {
  const pointValues pts = tournamentPoints(state);
  roundScores out;
  // Rows are filled with zeros up front, so a round without a game or bye still has its place and
  // the round index is valid in each row.
  for (const auto& p : state.Players) out[p.ID].assign(state.Rounds.size(), 0);
  const auto add = [&out](const std::string& id, std::size_t round, double points) {
    // Adds instead of assigning, so several games in one round sum up. IDs missing from the player
    // list are ignored.
    if (auto it = out.find(id); it != out.end()) it->second[round] += points;
  };
  for (std::size_t i = 0; i < state.Rounds.size(); ++i) {
    const RoundData& round = state.Rounds[i];
    for (const auto& g : round.Games) {
      const bool forfeit = g.IsForfeit || IsForfeit(g.Result);
      // The flag or the result code alone is enough to make a game pay forfeit points. Undecided
      // games and double forfeits match no branch below and add nothing.
      const double win = forfeit ? pts.forfeitWin : pts.win;
      const double loss = forfeit ? pts.forfeitLoss : pts.loss;
      if (g.Result == ResultWhiteWins || g.Result == ResultWhiteForfeitWin) {
        add(g.WhiteID, i, win);
        add(g.BlackID, i, loss);
      } else if (g.Result == ResultBlackWins || g.Result == ResultBlackForfeitWin) {
        add(g.WhiteID, i, loss);
        add(g.BlackID, i, win);
      } else if (g.Result == ResultDraw) {
        add(g.WhiteID, i, pts.draw);
        add(g.BlackID, i, pts.draw);
      }
    }
    for (const auto& bye : round.Byes) {
      const auto it = out.find(bye.PlayerID);
      if (it == out.end()) continue;
      switch (bye.Type) {
        case ByePAB:
        case ByeFullPoint:
        case ByeHalf:
        case ByeZero:
        case ByeAbsent:
        case ByeExcused:
        case ByeClubCommitment:
          // Assigns, and runs after the games, so a bye replaces whatever the player's games in
          // this round had added. Types outside the list leave the slot as it is.
          it->second[i] = pts.ForBye(bye.Type);
          break;
        default:
          break;
      }
    }
  }
  return out;
}

class Progressive : public TieBreaker {
 public:
  explicit Progressive(bool cut1) : cut1_(cut1) {}

  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    const auto perRound = buildRoundScores(state);
    return valuesFor(scores, [&](const PlayerScore& s) {
      const auto it = perRound.find(s.PlayerID);
      if (it == perRound.end()) return 0.0;
      double running = 0, sum = 0;
      for (std::size_t i = 0; i < it->second.size(); ++i) {
        running += it->second[i];
        // Round points 1, 0.5, 1 run to 1, 1.5, 2.5 and sum to 5. The cut drops just the first
        // subtotal, giving 4; the first round's points stay in the later ones.
        if (!(cut1_ && i == 0)) sum += running;
      }
      return sum;
    });
  }
  std::string ID() const override { return cut1_ ? "progressive-cut1" : "progressive"; }
  std::string Name() const override { return cut1_ ? "Progressive Score Cut-1" : "Progressive Score"; }

 private:
  bool cut1_;
};

}  // namespace

void registerProgressive() {
  for (bool cut1 : {false, true}) {
    // A temporary object supplies the ID, so it is spelled out in one place. The factory captures
    // cut1 by value because the loop variable is gone when it runs.
    Register(Progressive(cut1).ID(), [cut1] { return std::make_unique<Progressive>(cut1); });
  }
}

}  // namespace matchloom::tiebreaker
