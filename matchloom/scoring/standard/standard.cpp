/*
 * Totals the points of each listed player over the rounds and ranks the totals. Score fills in the
 * option defaults once, derives the two bye values from the options as they were set, then walks
 * the rounds through gamePoints and byePoints. Both helpers dereference optional values, so they
 * need the completed copy. PointsForResult runs the same helpers for one result or one bye.
 */
#include "scoring/standard/standard.h"

#include <algorithm>
#include <map>
#include <set>

namespace matchloom::standard {

std::unique_ptr<Scorer> New(const Options& opts) { return std::make_unique<Scorer>(opts); }
std::unique_ptr<Scorer> NewFromMap(const matchloom::Options& m) { return New(ParseOptions(m)); }

namespace {

struct byeValues {
  double pab = 0, fullPoint = 0;
};

// Needs both copies: the completed one holds a PointBye even where none was set, so only `held`
// can tell. Unset with win 2 and draw 0.5, a double Swiss PAB is worth 2.5 and a full-point bye 2;
// set to 1, both are worth 1.
byeValues byeValuesOf(const Options& held, const Options& full, const PairingSystem& system) {
  if (held.PointBye) return {*held.PointBye, *held.PointBye};
  const double pab = system == PairingDoubleSwiss ? *full.PointWin + *full.PointDraw : *full.PointWin;
  return {pab, *full.PointWin};
}

double byePoints(ByeType t, const Options& o, const byeValues& bv) {
  switch (t) {
    case ByePAB:
      return bv.pab;
    case ByeHalf:
      return *o.PointDraw;
    case ByeZero:
      return *o.PointLoss;
    case ByeAbsent:
      return *o.PointAbsent;
    case ByeExcused:
      return *o.PointExcused;
    case ByeClubCommitment:
      return *o.PointClubCommitment;
    case ByeFullPoint:
      return bv.fullPoint;
    default:
      return 0;
  }
}

// White's and Black's points of a game that is not a double forfeit.
std::pair<double, double> gamePoints(const GameData& g, const Options& o) {
  const auto& r = g.Result;
  // The flag picks the forfeit values, not the text: "1-0f" without it matches no case below and
  // gives 0 to both sides.
  if (g.IsForfeit) {
    if (r == ResultWhiteWins || r == ResultWhiteForfeitWin) return {*o.PointForfeitWin, *o.PointForfeitLoss};
    if (r == ResultBlackWins || r == ResultBlackForfeitWin) return {*o.PointForfeitLoss, *o.PointForfeitWin};
    if (r == ResultDraw) return {*o.PointDraw, *o.PointDraw};
    return {0, 0};
  }
  if (r == ResultWhiteWins) return {*o.PointWin, *o.PointLoss};
  if (r == ResultBlackWins) return {*o.PointLoss, *o.PointWin};
  if (r == ResultDraw) return {*o.PointDraw, *o.PointDraw};
  return {0, 0};
}

}  // namespace

double Scorer::PointsForResult(const GameResult& result, const ResultContext& rc) const {
  const Options full = opts_.WithDefaults();
  if (rc.ByeType) {
    // No pairing system is known here, so an unset PAB is worth a win, without the double Swiss
    // draw.
    return byePoints(*rc.ByeType, full, byeValuesOf(opts_, full, PairingSystem()));
  }
  GameData g{"", "", result, IsForfeit(result)};
  if (result == ResultDoubleForfeit) return 0;
  return gamePoints(g, full).first;
}

std::vector<PlayerScore> Scorer::Score(const Context& /*ctx*/, const TournamentState& state) {
  if (state.Players.empty()) return {};
  const Options full = opts_.WithDefaults();
  const byeValues bv = byeValuesOf(opts_, full, state.PairingConfig.System);
  const std::vector<std::string> listed = state.ActivePlayerIDs();
  std::map<std::string, double, std::less<>> score;
  for (const auto& id : listed) score[id] = 0;
  auto add = [&](const std::string& id, double pts) {
    // Players who are not listed have no entry, so their points are dropped rather than adding a
    // row.
    if (auto it = score.find(id); it != score.end()) it->second += pts;
  };

  for (const RoundData& round : state.Rounds) {
    std::set<std::string, std::less<>> tookPart;
    for (const auto& g : round.Games) {
      // Recorded before a double forfeit is skipped, so such a game still counts as taking part
      // and brings no PointAbsent.
      tookPart.insert(g.WhiteID);
      tookPart.insert(g.BlackID);
      if (g.Result == ResultDoubleForfeit) continue;
      // A point won is a point: the opponent's later withdrawal takes nothing away from the listed player.
      const auto [w, b] = gamePoints(g, full);
      add(g.WhiteID, w);
      add(g.BlackID, b);
    }
    for (const auto& b : round.Byes) {
      tookPart.insert(b.PlayerID);
      add(b.PlayerID, byePoints(b.Type, full, bv));
    }
    for (const auto& id : listed)
      if (!tookPart.contains(id)) add(id, *full.PointAbsent);
  }

  // Ranking: score, rating, name, then tournament order (a stable sort over the listed order).
  std::map<std::string, const PlayerEntry*, std::less<>> entry;
  for (const auto& p : state.Players) entry.emplace(p.ID, &p);
  std::vector<std::string> order = listed;
  std::stable_sort(order.begin(), order.end(), [&](const std::string& a, const std::string& b) {
    if (score[a] != score[b]) return score[a] > score[b];
    const PlayerEntry &pa = *entry[a], &pb = *entry[b];
    if (pa.Rating != pb.Rating) return pa.Rating > pb.Rating;
    return pa.DisplayName < pb.DisplayName;
  });
  std::vector<PlayerScore> out;
  // Ranks are positions, so equal scores still get different ranks.
  for (std::size_t i = 0; i < order.size(); ++i)
    out.push_back({order[i], score[order[i]], static_cast<std::int64_t>(i) + 1, std::nullopt});
  return out;
}

}  // namespace matchloom::standard
