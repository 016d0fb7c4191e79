/*
 * Replays the stored rounds before the one being paired and turns them into sorted participant
 * states; score groups, bye eligibility and board order build on the same data. Points are
 * credited game by game, while opponents, colours and match counts come from the games grouped
 * into one match per pair. A match that one side forfeited throughout gives points but enters no
 * opponent list, so HasPlayed does not see it. Scores are kept for inactive players too, because
 * an opponent's float flag may be compared against them. Score groups point into the vector of
 * states, which must not be moved or resorted while they are in use.
 */
#include "pairing/lexswiss/participant.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "pairing/swisslib/bracket.h"
#include "pairing/swisslib/points.h"
#include "pairing_numbers.h"

namespace matchloom::lexswiss {

// A CurrentRound below 1, or too far past the stored rounds, falls back to all of them: with 5
// rounds stored, CurrentRound 4 gives 3, while 0 and 9 both give 5.
std::size_t historyRounds(const TournamentState& state) {
  const auto stored = static_cast<std::int64_t>(state.Rounds.size());
  const std::int64_t end = state.CurrentRound - 1;
  return static_cast<std::size_t>(end < 0 || end > stored ? stored : end);
}

// Meaningful only when forfeit() holds; a match without a full forfeit would fall through and name
// `second`.
std::string doubleSwissMatch::forfeitWinner() const {
  if (games == lastForfeit) return games == firstForfeit ? std::string() : first;
  return second;
}

std::vector<doubleSwissMatch> doubleSwissMatches(const std::vector<GameData>& games) {
  std::vector<doubleSwissMatch> matches;
  std::map<std::pair<std::string, std::string>, std::size_t> index;
  for (const auto& g : games) {
    auto key = std::minmax(g.WhiteID, g.BlackID);
    // The index keeps positions rather than pointers, since push_back may move the matches already
    // collected.
    auto [it, fresh] = index.try_emplace({key.first, key.second}, matches.size());
    if (fresh) matches.push_back({key.first, key.second, g.WhiteID});
    doubleSwissMatch& m = matches[it->second];
    ++m.games;
    if (swisslib::isForfeitGame(g)) {
      // A double forfeit names neither side the winner, so both flags come out true and both
      // tallies go up.
      const bool whiteLost = g.Result != ResultWhiteWins && g.Result != ResultWhiteForfeitWin;
      const bool blackLost = g.Result != ResultBlackWins && g.Result != ResultBlackForfeitWin;
      auto count = [&](const std::string& id) { ++(id == m.first ? m.firstForfeit : m.lastForfeit); };
      if (whiteLost) count(g.WhiteID);
      if (blackLost) count(g.BlackID);
    } else if (!g.Result.empty() && g.Result != ResultPending) {
      // A pending game counts in `games` alone, which is enough to keep the match from being a
      // full forfeit.
      ++m.played;
    }
  }
  return matches;
}

namespace {

struct history {
  double score = 0;
  std::vector<Color> colors;
  std::vector<std::string> opponents;
  std::int64_t played = 0;
  PABIneligibility flags;
  bool coloredThisRound = false;
};

// The worth of a PAB comes from the caller, that of the other listed types from the scoring
// configuration; an unlisted type scores 0.
double byeValue(ByeType type, const swisslib::pairingPoints& pts, double pabPoints) {
  switch (type) {
    case ByePAB:
      return pabPoints;
    case ByeHalf:
      return pts.draw;
    case ByeZero:
      return pts.loss;
    case ByeAbsent:
      return pts.absent;
    case ByeExcused:
      return pts.excused;
    case ByeClubCommitment:
      return pts.clubCommitment;
    case ByeFullPoint:
      return pts.bye;
    default:
      return 0;
  }
}

void setByeFlags(PABIneligibility& flags, ByeType type) {
  if (type == ByePAB) flags.PriorPAB = true;
  if (type == ByeFullPoint) flags.FullPointUnplayed = true;
}

}  // namespace

std::vector<ParticipantState> BuildParticipantStatesWithPAB(const TournamentState& state, double pabPoints) {
  std::unordered_map<std::string, std::int64_t> numbers;
  for (const auto& p : AssignPairingNumbers(state.Players)) numbers.try_emplace(p.ID, p.PairingNumber);

  const std::int64_t pairedRound = state.CurrentRound;
  auto activeNow = [&](const std::string& id) { return state.IsActiveInRound(id, pairedRound); };
  const swisslib::pairingPoints pts = swisslib::pointsFor(state.ScoringConfig);

  std::unordered_map<std::string, history> hist;
  std::unordered_map<std::string, std::string> lastOpponent;
  std::unordered_map<std::string, double> snapshot;
  const std::size_t end = historyRounds(state);
  for (std::size_t r = 0; r < end; ++r) {
    const RoundData& round = state.Rounds[r];
    const auto roundNumber = static_cast<std::int64_t>(r) + 1;
    // Scores as they stood before the last history round, copied before its games are added; the
    // float test at the end compares these and not the final scores.
    if (r + 1 == end) {
      for (const auto& [id, h] : hist) snapshot[id] = h.score;
    }
    // Cleared for every round, so after the loop it holds opponents from the last history round
    // alone. A bye, an absence or a fully forfeited match there leaves WasFloater false.
    lastOpponent.clear();
    for (auto& [id, h] : hist) h.coloredThisRound = false;
    std::set<std::string> present;

    for (const auto& g : round.Games) {
      const auto [w, b] = pts.Game(g);
      hist[g.WhiteID].score += w;
      hist[g.BlackID].score += b;
      present.insert(g.WhiteID);
      present.insert(g.BlackID);
    }
    for (const auto& m : doubleSwissMatches(round.Games)) {
      if (m.forfeit()) {
        const std::string winner = m.forfeitWinner();
        // Points won without playing set the same flag as a full-point bye.
        if (!winner.empty()) hist[winner].flags.FullPointUnplayed = true;
      } else {
        for (const auto& [self, other] : {std::pair{m.first, m.second}, std::pair{m.second, m.first}}) {
          auto& h = hist[self];
          ++h.played;
          h.opponents.push_back(other);
          lastOpponent[self] = other;
        }
      }
      for (const auto& side : {m.first, m.second}) {
        // Colours are recorded only for players active in the round being paired; scores and
        // opponents are recorded regardless.
        if (!activeNow(side)) continue;
        auto& h = hist[side];
        // A partly forfeited match still takes its colour from the first listed game, even if that
        // game was the forfeit; only a match with no game played gives None.
        h.colors.push_back(m.played == 0 ? ColorNone : side == m.firstGameWhite ? ColorWhite : ColorBlack);
        h.coloredThisRound = true;
      }
    }
    for (const auto& bye : round.Byes) {
      auto& h = hist[bye.PlayerID];
      setByeFlags(h.flags, bye.Type);
      h.score += byeValue(bye.Type, pts, pabPoints);
      present.insert(bye.PlayerID);
      if (activeNow(bye.PlayerID)) {
        h.colors.push_back(ColorNone);
        h.coloredThisRound = true;
      }
    }
    for (const auto& p : state.Players) {
      // Activity is asked for the round being replayed, not the one being paired, so a player who
      // was not active then gets no absence points.
      if (!present.contains(p.ID) && state.IsActiveInRound(p.ID, roundNumber)) hist[p.ID].score += pts.absent;
    }
    for (const auto& p : state.Players) {
      if (!activeNow(p.ID)) continue;
      auto& h = hist[p.ID];
      // Neither a match nor a bye gave this player an entry, so a None keeps the round from
      // vanishing from the colour history.
      if (!h.coloredThisRound) {
        h.colors.push_back(ColorNone);
        h.coloredThisRound = true;
      }
    }
  }

  std::vector<ParticipantState> out;
  std::set<std::string> seen;
  for (const auto& p : state.Players) {
    // A repeated ID yields one state, taken from its first entry.
    if (!activeNow(p.ID) || !seen.insert(p.ID).second) continue;
    const history& h = hist[p.ID];
    ParticipantState s;
    s.ID = p.ID;
    s.DisplayName = p.DisplayName;
    s.Rating = p.Rating;
    s.PairingNumber = s.TPN = numbers[p.ID];
    s.Score = swisslib::ScoreGroupKey(h.score);
    s.ColorHistory = h.colors;
    s.Opponents = h.opponents;
    s.MatchesPlayed = h.played;
    s.PABIneligible = h.flags;
    // If the two stood at 2 and 1 points before their last match, both are flagged. An ID without
    // a snapshot counts as 0, so after a single history round nobody is flagged.
    if (auto it = lastOpponent.find(p.ID); it != lastOpponent.end()) {
      auto scoreOf = [&](const std::string& id) {
        auto s2 = snapshot.find(id);
        return s2 == snapshot.end() ? 0.0 : s2->second;
      };
      s.WasFloater = scoreOf(p.ID) != scoreOf(it->second);
    }
    out.push_back(std::move(s));
  }
  SortParticipants(out);
  return out;
}

std::vector<ParticipantState> BuildParticipantStates(const TournamentState& state) {
  return BuildParticipantStatesWithPAB(state, 1.0);
}

std::map<std::string, PABIneligibility> ComputePABIneligibility(const TournamentState& state) {
  std::map<std::string, PABIneligibility> out;
  const std::size_t end = historyRounds(state);
  for (std::size_t r = 0; r < end; ++r) {
    for (const auto& m : doubleSwissMatches(state.Rounds[r].Games)) {
      if (!m.forfeit()) continue;
      const std::string winner = m.forfeitWinner();
      if (!winner.empty()) out[winner].FullPointUnplayed = true;
    }
    // Indexing creates an entry even for a bye that sets no flag, so being present in the map does
    // not by itself mean ineligible.
    for (const auto& bye : state.Rounds[r].Byes) setByeFlags(out[bye.PlayerID], bye.Type);
  }
  return out;
}

void SortParticipants(std::vector<ParticipantState>& participants) {
  std::stable_sort(participants.begin(), participants.end(), [](const auto& a, const auto& b) {
    if (a.Score != b.Score) return a.Score > b.Score;
    return a.TPN < b.TPN;
  });
}

std::vector<ScoreGroup> BuildScoreGroups(const std::vector<ParticipantState>& participants) {
  std::map<double, ScoreGroup, std::greater<>> byKey;
  for (const auto& p : participants) {
    // The key is derived again here, so states whose Score was not set by the builder are grouped
    // by the same rule.
    const double key = swisslib::ScoreGroupKey(p.Score);
    auto& g = byKey[key];
    g.Score = key;
    g.Participants.push_back(&p);
  }
  std::vector<ScoreGroup> groups;
  for (auto& [key, g] : byKey) {
    std::stable_sort(g.Participants.begin(), g.Participants.end(),
                     [](Ref a, Ref b) { return a->TPN < b->TPN; });
    groups.push_back(std::move(g));
  }
  return groups;
}

// Looking at one side's list is enough because the replay enters a played match for both sides.
bool HasPlayed(const ParticipantState& a, const ParticipantState& b) {
  return std::find(a.Opponents.begin(), a.Opponents.end(), b.ID) != a.Opponents.end();
}

swisslib::BoardParticipant BoardPlayer(const ParticipantState& p) { return {p.Score, p.TPN}; }

void sortBoards(std::vector<GamePairing>& pairings, const std::map<std::string, Ref, std::less<>>& byID) {
  auto key = [&](const std::string& id) {
    auto it = byID.find(id);
    // An ID missing from byID is ordered as a default BoardParticipant instead of failing.
    return it == byID.end() ? swisslib::BoardParticipant{} : BoardPlayer(*it->second);
  };
  std::stable_sort(pairings.begin(), pairings.end(), [&](const GamePairing& a, const GamePairing& b) {
    return swisslib::BoardBefore(key(a.WhiteID), key(a.BlackID), key(b.WhiteID), key(b.BlackID));
  });
  for (std::size_t i = 0; i < pairings.size(); ++i) pairings[i].Board = static_cast<std::int64_t>(i) + 1;
}

std::vector<Color> filterPlayed(const std::vector<Color>& history) {
  std::vector<Color> out;
  for (Color c : history)
    if (c != ColorNone) out.push_back(c);
  return out;
}

}  // namespace matchloom::lexswiss
