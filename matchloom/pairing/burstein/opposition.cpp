/*
 * Turns the results of the completed rounds into the Buchholz and Sonneborn-Berger values that
 * rank players. computePairingScores adds up each player's points, prepare derives from them an
 * adjusted score to be used when that player is counted as an opponent, and indexOf walks one
 * player's rounds to sum both values. The tables made by prepare depend on the state alone, so one
 * set of them serves any number of players. rankingCompare then orders two finished indices.
 */
#include <algorithm>
#include <set>

#include "pairing/burstein/internal.h"
#include "pairing/swisslib/color.h"

namespace matchloom::burstein {

using namespace swisslib;

std::size_t completedRounds(const TournamentState& state) { return historyEnd(state); }

std::map<std::string, double, std::less<>> computePairingScores(const TournamentState& state) {
  const pairingPoints pts = PairingPoints(state.ScoringConfig);
  std::map<std::string, double, std::less<>> score;
  const std::size_t end = completedRounds(state);
  for (std::size_t r = 0; r < end; ++r) {
    const RoundData& round = state.Rounds[r];
    // Whoever has a game or a bye in this round is noted here, so that the absence points below go
    // only to active players with neither.
    std::set<std::string, std::less<>> present;
    for (const auto& g : round.Games) {
      auto [w, b] = pts.Game(g);
      score[g.WhiteID] += w;
      score[g.BlackID] += b;
      present.insert(g.WhiteID);
      present.insert(g.BlackID);
    }
    for (const auto& b : round.Byes) {
      score[b.PlayerID] += pts.ForBye(b.Type);
      present.insert(b.PlayerID);
    }
    // Rounds are indexed from 0 but numbered from 1 for the activity check.
    const auto number = static_cast<std::int64_t>(r) + 1;
    for (const auto& p : state.Players)
      if (!present.contains(p.ID) && state.IsActiveInRound(p.ID, number)) score[p.ID] += pts.absent;
  }
  for (auto& [id, s] : score) s = ScoreGroupKey(s);
  return score;
}

namespace {

bool playsIn(const std::string& id, const RoundData& round) {
  return std::any_of(round.Games.begin(), round.Games.end(),
                     [&](const GameData& g) { return g.WhiteID == id || g.BlackID == id; });
}

}  // namespace

// Counts the latest completed rounds in a row without a game or a bye worth points; a round with
// no entry at all counts too. A game, then an absence, then a zero-point bye give 2.
std::int64_t precedingZeroByeRun(const std::string& id, const TournamentState& state,
                                 const std::function<double(ByeType)>& byePoints) {
  std::int64_t run = 0;
  // The test reads r before lowering it, so the unsigned index goes from the last completed round
  // down to 0 and an empty history skips the loop.
  for (std::size_t r = completedRounds(state); r-- > 0;) {
    const RoundData& round = state.Rounds[r];
    if (playsIn(id, round)) break;
    auto bye = std::find_if(round.Byes.begin(), round.Byes.end(),
                            [&](const ByeEntry& b) { return b.PlayerID == id; });
    if (bye != round.Byes.end() && byePoints(bye->Type) != 0) break;
    ++run;
  }
  return run;
}

// Points come as White's, then Black's. Any ID other than White's gets Black's share, so the
// caller must have made sure that the player is in the game.
double gamePoints(const std::string& id, const GameData& g, std::pair<double, double> points) {
  return g.WhiteID == id ? points.first : points.second;
}

namespace {

// What every index of one state shares: the points policy and the adjusted scores of all known IDs.
struct oppositionData {
  pairingPoints pts;
  std::map<std::string, double, std::less<>> score;
  std::map<std::string, double, std::less<>> adjusted;
};

oppositionData prepare(const TournamentState& state) {
  oppositionData d;
  d.pts = PairingPoints(state.ScoringConfig);
  d.score = computePairingScores(state);
  // IDs are gathered from scores, players, games and byes alike, so that an opponent missing from
  // the player list still gets an adjusted score.
  std::set<std::string, std::less<>> known;
  for (const auto& [id, s] : d.score) known.insert(id);
  for (const auto& p : state.Players) known.insert(p.ID);
  const std::size_t end = completedRounds(state);
  for (std::size_t r = 0; r < end; ++r) {
    for (const auto& g : state.Rounds[r].Games) {
      known.insert(g.WhiteID);
      known.insert(g.BlackID);
    }
    for (const auto& b : state.Rounds[r].Byes) known.insert(b.PlayerID);
  }
  // One backward walk per round instead of one per player: the run stops at a game or a paid bye.
  std::map<std::string, std::int64_t, std::less<>> run;
  std::set<std::string, std::less<>> stopped;
  for (std::size_t r = end; r-- > 0;) {
    const RoundData& round = state.Rounds[r];
    std::set<std::string, std::less<>> stopHere;
    for (const auto& g : round.Games) {
      stopHere.insert(g.WhiteID);
      stopHere.insert(g.BlackID);
    }
    std::set<std::string, std::less<>> seenBye;
    for (const auto& b : round.Byes) {
      if (!seenBye.insert(b.PlayerID).second) continue;  // the first bye entry decides
      if (d.pts.ForBye(b.Type) != 0) stopHere.insert(b.PlayerID);
    }
    for (const auto& id : known) {
      // Once a player's run has ended, earlier rounds must not lengthen it.
      if (stopped.contains(id)) continue;
      if (stopHere.contains(id))
        stopped.insert(id);
      else
        ++run[id];
    }
  }
  for (const auto& id : known) {
    auto s = d.score.find(id);
    // Each round of the final run is worth a draw: with 0.5 for a draw, a score of 2 and a run of
    // 2 give 3. run[id] is 0 for a player who stopped in the last round.
    d.adjusted[id] = (s != d.score.end() ? s->second : 0) + static_cast<double>(run[id]) * d.pts.draw;
  }
  return d;
}

OppositionIndex indexOf(const PlayerState& p, const TournamentState& state, const oppositionData& d) {
  auto ownIt = d.score.find(p.ID);
  // The player's own score is used without the adjustment; it stands in for the opponent's
  // wherever a round had no real opponent.
  const double own = ownIt != d.score.end() ? ownIt->second : 0;
  double buchholz = 0, sb = 0;
  const std::size_t end = completedRounds(state);
  for (std::size_t r = 0; r < end; ++r) {
    const RoundData& round = state.Rounds[r];
    bool recorded = false;
    for (const auto& b : round.Byes) {
      if (b.PlayerID != p.ID) continue;
      sb += d.pts.ForBye(b.Type) * own;
      buchholz += own;
      recorded = true;
    }
    for (const auto& g : round.Games) {
      if (g.WhiteID != p.ID && g.BlackID != p.ID) continue;
      const double points = gamePoints(p.ID, g, d.pts.Game(g));
      // With an own score of 2, a win worth 1 over an opponent adjusted to 3 and a forfeit win
      // worth 1 bring both sums to 3 + 2 = 5.
      if (isForfeitGame(g)) {
        sb += points * own;
        buchholz += own;
      } else {
        const std::string& opp = g.WhiteID == p.ID ? g.BlackID : g.WhiteID;
        auto it = d.adjusted.find(opp);
        const double value = it != d.adjusted.end() ? it->second : 0;
        sb += points * value;
        buchholz += value;
      }
      recorded = true;
    }
    // A round without any entry raises Buchholz by the own score but leaves Sonneborn-Berger
    // alone, as no points were made.
    if (!recorded) buchholz += own;
  }
  return {ScoreGroupKey(buchholz), ScoreGroupKey(sb), EffectivePairingNumber(p)};
}

}  // namespace

// Rebuilds the shared tables on each call; for several players computeOppositionIndices does that
// work once.
OppositionIndex ComputeOppositionIndex(const PlayerState& p, const TournamentState& state) {
  return indexOf(p, state, prepare(state));
}

OppositionIndices computeOppositionIndices(const std::vector<PlayerState>& players,
                                           const TournamentState& state) {
  const oppositionData d = prepare(state);
  OppositionIndices out;
  for (const auto& p : players) out[p.ID] = indexOf(p, state, d);
  return out;
}

// Negative means that a ranks ahead of b: higher Buchholz first, then higher Sonneborn-Berger,
// then the lower TPN.
int rankingCompare(const OppositionIndex& a, const OppositionIndex& b) {
  if (a.Buchholz != b.Buchholz) return a.Buchholz > b.Buchholz ? -1 : 1;
  if (a.SonnebornBerger != b.SonnebornBerger) return a.SonnebornBerger > b.SonnebornBerger ? -1 : 1;
  if (a.TPN != b.TPN) return a.TPN < b.TPN ? -1 : 1;
  return 0;
}

}  // namespace matchloom::burstein
