/*
 * Turns the board results of team matches into three tie-break values per team.
 * teamBoardPointSlices collects each team's points board by board; BoardCount weights those lists
 * by board number, while the other two tie-breaks work on the per-board sums from teamBoardTotals.
 * They hand lists of digits to encodeBoardDigits, which packs each list into one number, so that
 * comparing two numbers compares the lists from the first digit on.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "tiebreaker/registry.h"
#include "tiebreaker/team/team.h"
#include "tiebreaker/tiebreaker.h"

namespace matchloom::tiebreaker {

namespace {

using boardList = std::vector<double>;
using boardLists = std::map<std::string, std::vector<boardList>, std::less<>>;
using digitMap = std::map<std::string, std::vector<double>, std::less<>>;

// Per team, one list of board points per match (and per pairing-allocated or full-point team bye).
boardLists teamBoardPointSlices(const TournamentState& state, const std::vector<PlayerScore>& scores) {
  const auto opts = teamOptions(state);
  const auto teams = team::PlayerTeams(state);
  // A negative board count gives a bye no boards.
  const auto byeBoards = static_cast<std::size_t>(std::max<std::int64_t>(team::BoardCount(state, opts), 0));
  boardLists out;
  // Every scored team gets an entry even without a match, which the at() in BoardCount relies on.
  // The lookups below drop the points of teams that are not scored.
  for (const auto& s : scores) out[s.PlayerID];
  for (const auto& round : state.Rounds) {
    for (const auto& m : team::RoundMatches(round, teams)) {
      if (m.Boards.empty()) continue;
      boardList home, away;
      for (const auto& b : m.Boards) {
        auto [white, black] = team::BoardPoints(b, opts.Standard);
        // BoardPoints answers by colour, but the lists are kept by side. When only the Black
        // player belongs to the home team, the pair is turned round so that Black's points go to
        // the home list.
        if (!team::BelongsToTeam(b.WhiteID, m.HomeID, teams) &&
            team::BelongsToTeam(b.BlackID, m.HomeID, teams)) {
          std::swap(white, black);
        }
        home.push_back(white);
        away.push_back(black);
      }
      if (auto it = out.find(m.HomeID); it != out.end()) it->second.push_back(home);
      if (auto it = out.find(m.AwayID); it != out.end()) it->second.push_back(away);
    }
    for (const auto& bye : round.TeamByes) {
      if (bye.Type != ByePAB && bye.Type != ByeFullPoint) continue;
      const auto it = out.find(bye.PlayerID);
      if (it == out.end()) continue;
      // The bye counts as a win on each board: four boards at 1 point give {1, 1, 1, 1}, which
      // board-count turns into -10.
      it->second.push_back(boardList(byeBoards, *opts.Standard.PointWin));
    }
  }
  return out;
}

// Per team, the per-board sums over its matches, aligned at board 1.
digitMap teamBoardTotals(const TournamentState& state, const std::vector<PlayerScore>& scores) {
  digitMap totals;
  for (const auto& [id, matches] : teamBoardPointSlices(state, scores)) {
    if (matches.empty()) continue;
    auto& t = totals[id];
    for (const auto& m : matches) {
      // Matches may differ in length; a new board starts at 0, so {1, 1, 1, 1} and {1, 1} add up
      // to {2, 2, 1, 1}.
      if (t.size() < m.size()) t.resize(m.size(), 0);
      for (std::size_t b = 0; b < m.size(); ++b) t[b] += m[b];
    }
  }
  return totals;
}

// The digit lists as numbers in base (largest doubled digit + 1), first digit most significant.
std::vector<TieBreakValue> encodeBoardDigits(const std::vector<PlayerScore>& scores, const digitMap& digits) {
  const auto doubled = [](double d) { return static_cast<double>(std::llround(d * 2)); };
  // Length and base are taken over all teams, so the values compare only within one call.
  std::size_t length = 0;
  double largest = 0;
  for (const auto& [id, list] : digits) {
    length = std::max(length, list.size());
    for (double d : list) largest = std::max(largest, doubled(d));
  }
  return valuesFor(scores, [&](const PlayerScore& s) {
    const auto it = digits.find(s.PlayerID);
    double value = 0;
    for (std::size_t i = 0; i < length; ++i) {
      const double digit = it != digits.end() && i < it->second.size() ? doubled(it->second[i]) : 0;
      // No digit reaches the base, so an earlier digit outweighs all later ones together: (2, 1,
      // 1, 2.5) doubles to (4, 2, 2, 5), which in base 6 gives 953.
      value = value * (largest + 1) + digit;
    }
    return value;
  });
}

class BoardCount : public TieBreaker {
 public:
  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    std::map<double, double> gameAt;
    for (const auto& s : scores) {
      if (!s.Team) continue;
      // The first team on a score sets the game points that the others on that score must match.
      const auto [it, fresh] = gameAt.emplace(s.Score, s.Team->Game);
      if (!fresh && it->second != s.Team->Game) {
        throw Error(fmt::format("board count requires equal game points for teams tied at {} primary points",
                                s.Score));
      }
    }
    const auto slices = teamBoardPointSlices(state, scores);
    return valuesFor(scores, [&](const PlayerScore& s) {
      double weighted = 0;
      for (const auto& m : slices.at(s.PlayerID)) {
        for (std::size_t b = 0; b < m.size(); ++b) weighted += static_cast<double>(b + 1) * m[b];
      }
      // The smaller weighted sum is better, so the sign is turned: {1, 1, 0, 0} gives -3 and {0,
      // 0, 1, 1} gives -7.
      return -weighted;
    });
  }
  std::string ID() const override { return "board-count"; }
  std::string Name() const override { return "Board Count"; }
};

class TopBoardResults : public TieBreaker {
 public:
  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    return encodeBoardDigits(scores, teamBoardTotals(state, scores));
  }
  std::string ID() const override { return "top-board-results"; }
  std::string Name() const override { return "Top Board Results"; }
};

class BottomBoardElimination : public TieBreaker {
 public:
  std::vector<TieBreakValue> Compute(const Context&, const TournamentState& state,
                                     const std::vector<PlayerScore>& scores) override {
    digitMap digits;
    for (const auto& [id, totals] : teamBoardTotals(state, scores)) {
      auto& d = digits[id];
      double sum = 0;
      for (double t : totals) sum += t;
      // Drop the last board, then the last two, ... down to board 1 alone.
      for (std::size_t drop = totals.size(); drop-- > 1;) {
        // From totals (2, 1, 1, 2.5) the digits are 4, 3, 2. Board 1 is never taken off, so a
        // single board leaves no digits and the value 0.
        sum -= totals[drop];
        d.push_back(sum);
      }
    }
    return encodeBoardDigits(scores, digits);
  }
  std::string ID() const override { return "bottom-board-elimination"; }
  std::string Name() const override { return "Bottom Board Elimination"; }
};

}  // namespace

void registerTeamBoards() {
  RegisterTeam("board-count", [] { return std::make_unique<BoardCount>(); });
  RegisterTeam("top-board-results", [] { return std::make_unique<TopBoardResults>(); });
  RegisterTeam("bottom-board-elimination", [] { return std::make_unique<BottomBoardElimination>(); });
}

}  // namespace matchloom::tiebreaker
