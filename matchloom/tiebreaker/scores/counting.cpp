/*
 * Builds tie-breakers that tally things per player and registers them by ID. The counting
 * functions walk the rounds and return a map from player ID to count; countingTieBreaker holds one
 * such function, runs it for a Compute call and reads the result for the players asked about. Two
 * classes work differently: one takes voluntarily unplayed rounds off the round total, the other
 * turns a place in the player list into a value. Nothing computed is kept between calls.
 */
#include <functional>
#include <map>
#include <memory>

#include "tiebreaker/records/points.h"
#include "tiebreaker/registry.h"
#include "tiebreaker/tiebreaker.h"

namespace matchloom::tiebreaker {

namespace {

using counts = std::map<std::string, double, std::less<>>;

// The ID of the side that won the game, or null when nobody did.
const std::string* winnerOf(const GameData& g) {
  // The pointer refers into g, so it is good only while that game lives. Draws, undecided games
  // and double forfeits give null.
  if (g.Result == ResultWhiteWins || g.Result == ResultWhiteForfeitWin) return &g.WhiteID;
  if (g.Result == ResultBlackWins || g.Result == ResultBlackForfeitWin) return &g.BlackID;
  return nullptr;
}

bool isRoundRobin(const TournamentState& state) { return state.PairingConfig.System == PairingRoundRobin; }

// A tie-breaker whose value is a count per player, read from the state by its counting function.
class countingTieBreaker : public TieBreaker {
 public:
  using counter = std::function<counts(const TournamentState&)>;

  countingTieBreaker(std::string id, std::string name, counter count)
      : id_(std::move(id)), name_(std::move(name)), count_(std::move(count)) {}

  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    // The whole tournament is counted once per call; a player the counter never touched has no
    // entry and gets 0.
    const counts c = count_(state);
    return valuesFor(scores, [&c](const PlayerScore& s) {
      const auto it = c.find(s.PlayerID);
      return it == c.end() ? 0.0 : it->second;
    });
  }
  std::string ID() const override { return id_; }
  std::string Name() const override { return name_; }

 private:
  std::string id_, name_;
  counter count_;
};

counts roundsWon(const TournamentState& state) {
  const pointValues pts = tournamentPoints(state);
  counts c;
  for (const auto& round : state.Rounds) {
    for (const auto& g : round.Games) {
      const std::string* winner = winnerOf(g);
      if (!winner) continue;
      const bool forfeit = g.IsForfeit || IsForfeit(g.Result);
      // A win over the board compares pts.win with itself and passes; a forfeit win counts only if
      // it pays the same. With win 1 and forfeit win 0.5 it adds nothing.
      if ((forfeit ? pts.forfeitWin : pts.win) == pts.win) c[*winner] += 1;
    }
    for (const auto& bye : round.Byes) {
      // Byes are judged by their value, not their type: one that pays as much as a win is a round
      // won.
      if (pts.ForBye(bye.Type) == pts.win) c[bye.PlayerID] += 1;
    }
  }
  return c;
}

counts gamesWon(const TournamentState& state) {
  std::map<std::string, std::int64_t, std::less<>> withdrawn;
  for (const auto& p : state.Players) {
    if (p.WithdrawnAfterRound) withdrawn.emplace(p.ID, *p.WithdrawnAfterRound);
  }
  const bool rr = isRoundRobin(state);
  counts c;
  for (const auto& round : state.Rounds) {
    for (const auto& g : round.Games) {
      const bool overTheBoard = g.Result == ResultWhiteWins || g.Result == ResultBlackWins;
      const bool forfeitWin = g.Result == ResultWhiteForfeitWin || g.Result == ResultBlackForfeitWin;
      if (!overTheBoard && !(rr && forfeitWin)) continue;
      // The test above lets through just the four decisive results, for which winnerOf is not
      // null.
      const std::string& winner = *winnerOf(g);
      // Wins after the withdrawal round are dropped: for a player withdrawn after round 2, a win
      // in round 2 stays (2 < 2 is false) and one in round 3 goes.
      if (auto it = withdrawn.find(winner); it != withdrawn.end() && it->second < round.Number) continue;
      c[winner] += 1;
    }
  }
  return c;
}

counts blackGames(const TournamentState& state) {
  const bool rr = isRoundRobin(state);
  counts c;
  for (const auto& round : state.Rounds) {
    for (const auto& g : round.Games) {
      // In a round robin a forfeit win with Black counts as a game with Black; a forfeit loss with
      // Black counts in no system.
      if (g.Result == ResultWhiteWins || g.Result == ResultBlackWins || g.Result == ResultDraw ||
          (rr && g.Result == ResultBlackForfeitWin)) {
        c[g.BlackID] += 1;
      }
    }
  }
  return c;
}

counts blackWins(const TournamentState& state) {
  const bool rr = isRoundRobin(state);
  counts c;
  for (const auto& round : state.Rounds) {
    for (const auto& g : round.Games) {
      if (g.Result == ResultBlackWins || (rr && g.Result == ResultBlackForfeitWin)) c[g.BlackID] += 1;
    }
  }
  return c;
}

counts gamesPlayed(const TournamentState& state) {
  counts c;
  for (const auto& round : state.Rounds) {
    for (const auto& g : round.Games) {
      // Goes by the flag alone and not by Result, so an undecided game counts for both players.
      if (g.IsForfeit) continue;
      c[g.WhiteID] += 1;
      c[g.BlackID] += 1;
    }
  }
  return c;
}

// Rounds that were not voluntarily left unplayed.
class GamesElected : public TieBreaker {
 public:
  GamesElected(std::string id, std::string name) : id_(std::move(id)), name_(std::move(name)) {}

  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    const auto table = buildOpponentRecords(state, scores);
    return valuesFor(scores, [&](const PlayerScore& s) {
      // Starts from all rounds and takes one off per record marked IsVUR, so a player without such
      // records gets the full round total.
      double elected = static_cast<double>(table.totalRounds);
      for (const auto& r : table.recordsOf(s.PlayerID)) {
        if (r.IsVUR) elected -= 1;
      }
      return elected;
    });
  }
  std::string ID() const override { return id_; }
  std::string Name() const override { return name_; }

 private:
  std::string id_, name_;
};

class PairingNumber : public TieBreaker {
 public:
  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    return valuesFor(scores, [&](const PlayerScore& s) {
      for (std::size_t i = 0; i < state.Players.size(); ++i) {
        // Negated one-based position: the first player listed gets -1 and the second -2, so the
        // earlier one has the higher value. A player not in the list gets 0.
        if (state.Players[i].ID == s.PlayerID) return -static_cast<double>(i + 1);
      }
      return 0.0;
    });
  }
  std::string ID() const override { return "pairing-number"; }
  std::string Name() const override { return "Pairing Number"; }
};

void registerCount(const std::string& id, const std::string& name, countingTieBreaker::counter count) {
  // The factory copies its arguments, because it can be called after this function has returned.
  Register(id, [id, name, count] { return std::make_unique<countingTieBreaker>(id, name, count); });
}

}  // namespace

void registerCounting() {
  registerCount("win", "Rounds Won", roundsWon);
  registerCount("wins", "Games Won", gamesWon);
  registerCount("black-games", "Games with Black", blackGames);
  registerCount("black-wins", "Black Wins", blackWins);
  registerCount("games-played", "Games Played", gamesPlayed);
  Register("ge", [] { return std::make_unique<GamesElected>("ge", "Games Elected to Play"); });
  // Gives the same values as "ge"; just the ID and the name differ.
  Register("rounds-played", [] { return std::make_unique<GamesElected>("rounds-played", "Rounds Played"); });
  Register("pairing-number", [] { return std::make_unique<PairingNumber>(); });
}

}  // namespace matchloom::tiebreaker
