/*
 * Rescores a tournament round by round, whatever its point system. Compute collects for each
 * listed player and round the points gained and those of the opponents, from the games first and
 * then the byes, and standardPoint turns each round into 1, 0.5 or 0. Rounds without an opponent
 * are measured against the value of a draw.
 */
#include <map>
#include <memory>

#include "tiebreaker/records/points.h"
#include "tiebreaker/registry.h"
#include "tiebreaker/tiebreaker.h"

namespace matchloom::tiebreaker {

namespace {

// One player's round. oppPoints has a meaning only when hasOpp is set; the default stands for a
// round with nothing in it.
struct roundResult {
  double points = 0;
  bool hasOpp = false;
  double oppPoints = 0;
};

// The score as one point per round won and half a point per round drawn.
class StandardPoints : public TieBreaker {
 public:
  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    const pointValues pts = tournamentPoints(state);
    std::map<std::string, std::vector<roundResult>, std::less<>> rounds;
    for (const auto& p : state.Players) rounds[p.ID].assign(state.Rounds.size(), {});
    for (std::size_t i = 0; i < state.Rounds.size(); ++i) {
      const RoundData& round = state.Rounds[i];
      for (const auto& g : round.Games) addGame(g, i, pts, rounds);
      for (const auto& bye : round.Byes) {
        if (auto it = rounds.find(bye.PlayerID); it != rounds.end()) {
          // Replaces the round's entry and clears hasOpp, so the bye's value is compared with a
          // draw: under 3-1-0 scoring a bye worth 3 gives 1 and one worth 1 gives 0.5.
          it->second[i] = {pts.ForBye(bye.Type), false, 0};
        }
      }
    }
    return valuesFor(scores, [&](const PlayerScore& s) {
      const auto it = rounds.find(s.PlayerID);
      if (it == rounds.end()) return 0.0;
      double value = 0;
      for (const auto& r : it->second) value += standardPoint(r, pts.draw);
      return value;
    });
  }
  std::string ID() const override { return "standard-points"; }
  std::string Name() const override { return "Standard Points"; }

 private:
  static void addGame(const GameData& g, std::size_t round, const pointValues& pts,
                      std::map<std::string, std::vector<roundResult>, std::less<>>& rounds) {
    const bool forfeit = g.IsForfeit || IsForfeit(g.Result);
    const double win = forfeit ? pts.forfeitWin : pts.win;
    const double loss = forfeit ? pts.forfeitLoss : pts.loss;
    // Left unset here: the branches below either set both or return. An undecided game returns, so
    // it does not mark the round as having an opponent.
    double white, black;
    if (g.Result == ResultWhiteWins || g.Result == ResultWhiteForfeitWin) {
      white = win, black = loss;
    } else if (g.Result == ResultBlackWins || g.Result == ResultBlackForfeitWin) {
      white = loss, black = win;
    } else if (g.Result == ResultDraw) {
      white = black = pts.draw;
    } else if (g.Result == ResultDoubleForfeit) {
      // The round has an opponent and equal points, so unless other games in it tip the balance it
      // gives both sides 0.5.
      white = black = 0;
    } else {
      return;
    }
    const auto add = [&](const std::string& id, double own, double other) {
      const auto it = rounds.find(id);
      if (it == rounds.end()) return;
      auto& r = it->second[round];
      // Sums over the round, so two games against one opponent are decided by their total: 1.5 to
      // 0.5 is one round won.
      r.points += own;
      r.oppPoints += other;
      r.hasOpp = true;
    };
    add(g.WhiteID, white, black);
    add(g.BlackID, black, white);
  }

  static double standardPoint(const roundResult& r, double draw) {
    const double against = r.hasOpp ? r.oppPoints : draw;
    if (r.points > against) return 1;
    // Exact comparison: own and opposing points come from the same point values, and just a true
    // tie gives the half.
    if (r.points == against) return 0.5;
    return 0;
  }
};

}  // namespace

void registerStandardPoints() {
  Register("standard-points", [] { return std::make_unique<StandardPoints>(); });
}

}  // namespace matchloom::tiebreaker
