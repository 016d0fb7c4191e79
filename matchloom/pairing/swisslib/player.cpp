/*
 * Turns the recorded rounds of a tournament into the player list that pairing works on, ordered by
 * score and numbered in that order. The rounds that historyEnd admits are replayed in turn, adding
 * up a history per player ID, and the players active in the current round then get theirs copied
 * into a PlayerState. Floats depend on the scores before a round, so these are saved before its
 * results are added. ComputePABIneligibility replays the same rounds for the bye flags alone.
 */
#include "pairing/swisslib/player.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "pairing/swisslib/bracket.h"
#include "pairing/swisslib/points.h"
#include "pairing_numbers.h"

namespace matchloom::swisslib {

std::string_view String(Color c) {
  switch (c) {
    case ColorWhite:
      return "White";
    case ColorBlack:
      return "Black";
    default:
      return "None";
  }
}

Color Opposite(Color c) {
  if (c == ColorWhite) return ColorBlack;
  if (c == ColorBlack) return ColorWhite;
  return ColorNone;
}

std::shared_ptr<const Error> ErrNoPABCandidate() { return std::make_shared<NoPABCandidate>(); }

bool NeedsBye(const std::vector<PlayerState>& players) { return players.size() % 2 == 1; }

std::size_t historyEnd(const TournamentState& state) {
  const auto recorded = static_cast<std::int64_t>(state.Rounds.size());
  // Only rounds before the current one count: in round 4 with 5 recorded, the first 3. With 2
  // recorded the end is cut to 2, and a current round of 0 gives -1, which takes every recorded
  // round.
  std::int64_t end = state.CurrentRound - 1;
  if (end < 0 || end > recorded) end = recorded;
  return static_cast<std::size_t>(end);
}

std::vector<const PlayerState*> WithoutIDs(const std::vector<const PlayerState*>& list,
                                           const std::vector<const PlayerState*>& removed) {
  // Players are matched by ID, not by address, so separate copies of a state count as the same
  // player. The views point into the strings of `removed`, which outlive the set, and the order of
  // `list` is kept.
  std::set<std::string_view> ids;
  for (const auto* p : removed) ids.insert(p->ID);
  std::vector<const PlayerState*> out;
  for (const auto* p : list)
    if (!ids.contains(p->ID)) out.push_back(p);
  return out;
}

namespace {

// The players of the tournament not present in a round but active in it.
template <class F>
void forAbsent(const TournamentState& state, const std::set<std::string, std::less<>>& present,
               std::int64_t roundNumber, F&& f) {
  for (const auto& p : state.Players) {
    if (!present.contains(p.ID) && state.IsActiveInRound(p.ID, roundNumber)) f(p.ID);
  }
}

// A game counts for both its players even when forfeited, so absent means having neither a game
// nor a bye.
std::set<std::string, std::less<>> presentIn(const RoundData& round) {
  std::set<std::string, std::less<>> present;
  for (const auto& g : round.Games) {
    present.insert(g.WhiteID);
    present.insert(g.BlackID);
  }
  for (const auto& b : round.Byes) present.insert(b.PlayerID);
  return present;
}

}  // namespace

// Only players with a flag set get an entry, so an ID not in the map has neither flag. Players no
// longer active are included.
std::map<std::string, PABIneligibility> ComputePABIneligibility(const TournamentState& state) {
  const pairingPoints pts = pointsFor(state.ScoringConfig);
  std::map<std::string, PABIneligibility> out;
  const std::size_t end = historyEnd(state);
  for (std::size_t r = 0; r < end; ++r) {
    const RoundData& round = state.Rounds[r];
    for (const auto& g : round.Games) {
      if (!isForfeitGame(g)) continue;
      const auto [w, b] = pts.unplayedGame(g);
      if (w >= pts.win) out[g.WhiteID].FullPointUnplayed = true;
      if (b >= pts.win) out[g.BlackID].FullPointUnplayed = true;
    }
    for (const auto& b : round.Byes) {
      if (b.Type == ByePAB) out[b.PlayerID].PriorPAB = true;
      if (pts.ForBye(b.Type) >= pts.win) out[b.PlayerID].FullPointUnplayed = true;
    }
    // An absence matters here only when it pays as much as a win, so otherwise the set of those
    // present is not built. Rounds are numbered from 1, hence r + 1.
    if (pts.absent >= pts.win) {
      forAbsent(state, presentIn(round), static_cast<std::int64_t>(r) + 1,
                [&](const std::string& id) { out[id].FullPointUnplayed = true; });
    }
  }
  return out;
}

namespace {

// What one player did in one round, for its float.
struct participation {
  // Set for byes and forfeited games, whose float follows from the points alone; otherwise the
  // float comes from comparing scores with opponentID.
  bool byeLike = false;
  double points = 0;       // bye-like participants
  std::string opponentID;  // players of a played game
};

// Score, opponents and bye flags are kept for everyone in the rounds, since a player who has left
// still counts as a past opponent with a score. Colours and floats are kept only for those active
// in the current round.
struct history {
  double score = 0;
  std::vector<Color> colors;
  std::vector<Float> floats;
  std::vector<std::string> opponents;
  PABIneligibility pab;
};

}  // namespace

std::vector<PlayerState> BuildPlayerStatesWithVirtualPoints(const TournamentState& state,
                                                            const VirtualPointsFunc& virtualPoints) {
  const pairingPoints pts = pointsFor(state.ScoringConfig);
  const std::vector<PlayerEntry> numbered = AssignPairingNumbers(state.Players);

  std::unordered_map<std::string, history> hist;
  std::set<std::string, std::less<>> activeNow;
  for (const auto& p : numbered) {
    if (state.IsActiveInRound(p.ID, state.CurrentRound)) activeNow.insert(p.ID);
  }

  const std::size_t end = historyEnd(state);
  for (std::size_t r = 0; r < end; ++r) {
    const RoundData& round = state.Rounds[r];
    const auto roundNumber = static_cast<std::int64_t>(r) + 1;
    std::unordered_map<std::string, double> snapshot;
    // Taken before this round adds points. If A has 1 and B has 0 and B wins, both end on 1, yet A
    // has floated down and B up. A player not seen before has no entry and reads as 0.
    for (const auto& [id, h] : hist) snapshot[id] = h.score;
    auto scoreAtStart = [&](const std::string& id) {
      auto it = snapshot.find(id);
      return it == snapshot.end() ? 0.0 : it->second;
    };
    std::vector<std::pair<std::string, participation>> participants;

    for (const auto& g : round.Games) {
      history& white = hist[g.WhiteID];
      // This insertion may rehash the map, but references to unordered_map elements stay valid, so
      // `white` can still be used.
      history& black = hist[g.BlackID];
      const bool forfeited = isForfeitGame(g);
      if (g.Result != ResultDoubleForfeit) {
        const auto [pw, pb] = pts.Game(g);
        white.score += pw;
        black.score += pb;
      }
      if (forfeited) {
        const auto [uw, ub] = pts.unplayedGame(g);
        if (uw >= pts.win) white.pab.FullPointUnplayed = true;
        if (ub >= pts.win) black.pab.FullPointUnplayed = true;
        // These points decide only the float; the score was added above. Both sides start from a
        // forfeit loss and the result then changes the winner's side, or both for a double forfeit
        // or a draw.
        double fw = pts.forfeitLoss, fb = pts.forfeitLoss;
        if (g.Result == ResultBlackWins || g.Result == ResultBlackForfeitWin)
          fb = pts.forfeitWin;
        else if (g.Result == ResultWhiteWins || g.Result == ResultWhiteForfeitWin)
          fw = pts.forfeitWin;
        else if (g.Result == ResultDoubleForfeit)
          fw = fb = 0;
        else if (g.Result == ResultDraw)
          fw = fb = pts.draw;
        participants.push_back({g.WhiteID, {true, fw, {}}});
        participants.push_back({g.BlackID, {true, fb, {}}});
      } else {
        // Only played games reach this branch, so a forfeit leaves neither a colour nor an
        // opponent, and the two may still be paired.
        if (activeNow.contains(g.WhiteID)) white.colors.push_back(ColorWhite);
        if (activeNow.contains(g.BlackID)) black.colors.push_back(ColorBlack);
        white.opponents.push_back(g.BlackID);
        black.opponents.push_back(g.WhiteID);
        participants.push_back({g.WhiteID, {false, 0, g.BlackID}});
        participants.push_back({g.BlackID, {false, 0, g.WhiteID}});
      }
    }
    for (const auto& b : round.Byes) {
      history& h = hist[b.PlayerID];
      if (b.Type == ByePAB) h.pab.PriorPAB = true;
      const double points = pts.ForBye(b.Type);
      if (points >= pts.win) h.pab.FullPointUnplayed = true;
      h.score += points;
      // A bye holds its place in the colour history as ColorNone, whereas a forfeit or an absence
      // adds no entry.
      if (activeNow.contains(b.PlayerID)) h.colors.push_back(ColorNone);
      participants.push_back({b.PlayerID, {true, points, {}}});
    }
    forAbsent(state, presentIn(round), roundNumber, [&](const std::string& id) {
      history& h = hist[id];
      h.score += pts.absent;
      // Absent players are not among the participants, so their float is added here.
      if (activeNow.contains(id)) h.floats.push_back(pts.absent > pts.loss ? FloatDown : FloatNone);
      if (pts.absent >= pts.win) h.pab.FullPointUnplayed = true;
    });
    for (const auto& [id, part] : participants) {
      if (!activeNow.contains(id)) continue;
      Float f = FloatNone;
      if (part.byeLike) {
        f = part.points > pts.loss ? FloatDown : FloatNone;
      } else {
        double own = scoreAtStart(id), opp = scoreAtStart(part.opponentID);
        // Empty when called from BuildPlayerStates: floats then compare the plain scores.
        if (virtualPoints) {
          own += virtualPoints(id, roundNumber);
          opp += virtualPoints(part.opponentID, roundNumber);
        }
        // The margin keeps rounding in summed points from counting as a float.
        if (own > opp + 0.001)
          f = FloatDown;
        else if (opp > own + 0.001)
          f = FloatUp;
      }
      hist[id].floats.push_back(f);
    }
  }

  std::vector<PlayerState> states;
  for (const auto& p : numbered) {
    if (!activeNow.contains(p.ID)) continue;
    PlayerState s;
    s.ID = p.ID;
    s.DisplayName = p.DisplayName;
    s.PairingNumber = s.InitialRank = p.PairingNumber;
    s.Rating = p.Rating;
    // Without any history, as before the first round, the score and lists keep their defaults.
    if (auto it = hist.find(p.ID); it != hist.end()) {
      s.Score = s.PairingScore = ScoreGroupKey(it->second.score);
      s.ColorHistory = it->second.colors;
      s.FloatHistory = it->second.floats;
      s.Opponents = it->second.opponents;
      s.PABIneligible = it->second.pab;
    }
    states.push_back(std::move(s));
  }
  // Highest score first, ties by the lower pairing number. The exact comparison is made on scores
  // already passed through ScoreGroupKey.
  std::stable_sort(states.begin(), states.end(), [](const PlayerState& a, const PlayerState& b) {
    if (a.Score != b.Score) return a.Score > b.Score;
    return a.InitialRank < b.InitialRank;
  });
  // Numbered after the sort, as TPN is the place in this order while InitialRank keeps the
  // assigned number. Ranks 1, 2, 3 with scores 0, 1, 1 get TPN 3, 1, 2.
  for (std::size_t i = 0; i < states.size(); ++i) states[i].TPN = static_cast<std::int64_t>(i) + 1;
  return states;
}

std::vector<PlayerState> BuildPlayerStates(const TournamentState& state) {
  return BuildPlayerStatesWithVirtualPoints(state, nullptr);
}

}  // namespace matchloom::swisslib
