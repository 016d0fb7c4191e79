// The PAB receiver and the colours of post-seeding rounds.
#include <algorithm>

#include "pairing/burstein/internal.h"
#include "pairing/burstein/meetings.h"
#include "pairing/swisslib/color.h"

namespace matchloom::burstein {

using namespace swisslib;

// Forfeits and byes do not count: a player with two played games, one forfeit and one bye has 2.
std::int64_t gamesPlayed(const std::string& id, const TournamentState& state) {
  std::int64_t n = 0;
  const std::size_t end = completedRounds(state);
  for (std::size_t r = 0; r < end; ++r)
    for (const auto& g : state.Rounds[r].Games)
      if ((g.WhiteID == id || g.BlackID == id) && !isForfeitGame(g)) ++n;
  return n;
}

namespace {

// A player absent from the index gets zeros in all three fields instead of an error.
OppositionIndex lookup(const OppositionIndices& idx, const std::string& id) {
  auto it = idx.find(id);
  return it != idx.end() ? it->second : OppositionIndex{};
}

}  // namespace

// Tries players from the lowest pairing score up, then by most games played, then from the bottom
// of the opposition ranking, and returns the first eligible one whose removal lets everybody else
// be paired. Of players on 1.0, 1.0 and 1.5 with 2, 3 and 4 games, the second is tried first. Null
// means that no eligible player passes.
const PlayerState* choosePAB(const std::vector<const PlayerState*>& active, const OppositionIndices& idx,
                             const ForbiddenSet& forbidden, const TournamentState& state) {
  std::map<std::string, std::int64_t> games;
  for (const auto* p : active) games[p->ID] = gamesPlayed(p->ID, state);
  std::vector<const PlayerState*> order = active;
  std::stable_sort(order.begin(), order.end(), [&](const PlayerState* a, const PlayerState* b) {
    if (a->PairingScore != b->PairingScore) return a->PairingScore < b->PairingScore;
    if (games[a->ID] != games[b->ID]) return games[a->ID] > games[b->ID];
    return rankingCompare(lookup(idx, a->ID), lookup(idx, b->ID)) > 0;
  });
  const Meetings meetings(active, forbidden);
  // The whole field is matched once, and each withRemoved test works from that matching.
  const Pairability field(meetings, meetings.numbers(active));
  for (const auto* c : order) {
    if (c->PABIneligible.Any()) continue;
    if (field.withRemoved(meetings.numbers({c}))) return c;
  }
  return nullptr;
}

std::pair<std::string, std::string> allocateBursteinColor(
    const PlayerState& a, const PlayerState& b, const OppositionIndices& idx,
    const std::map<std::string, std::int64_t>& parityRanks, std::optional<Color> topSeed) {
  using Ids = std::pair<std::string, std::string>;
  auto give = [&](const PlayerState& x, Color c) {
    // Identity is by address, so x must be a or b itself, not a copy.
    const PlayerState& y = &x == &a ? b : a;
    return c == ColorWhite ? Ids{x.ID, y.ID} : Ids{y.ID, x.ID};
  };
  const ColorPreference pa = ComputeColorPreference(a.ColorHistory);
  const ColorPreference pb = ComputeColorPreference(b.ColorHistory);
  const bool bFirst = rankingCompare(lookup(idx, b.ID), lookup(idx, a.ID)) < 0;
  if (pa.PlayedColors.empty() && pb.PlayedColors.empty()) {
    const PlayerState& higher = bFirst ? b : a;
    Color c = topSeed ? *topSeed : ColorWhite;
    auto it = parityRanks.find(higher.ID);
    const std::int64_t rank = it != parityRanks.end() ? it->second : 0;
    // With no topSeed, rank 3 gives the higher player White and rank 4 Black; a missing rank
    // counts as 0, hence even.
    if (rank % 2 == 0) c = Opposite(c);
    return give(higher, c);
  }
  if (pa.Color && pb.Color && *pa.Color != *pb.Color) return give(a, *pa.Color);
  if (pa.Color && !pb.Color) return give(a, *pa.Color);
  if (pb.Color && !pa.Color) return give(b, *pb.Color);
  // From here both players want the same colour or neither wants one, so the stronger preference
  // wins.
  auto strength = [](const ColorPreference& p) {
    return p.AbsolutePreference ? 2 : p.StrongPreference ? 1 : 0;
  };
  if (strength(pa) > strength(pb)) return give(a, *pa.Color);
  if (strength(pb) > strength(pa)) return give(b, *pb.Color);
  PlayerState ca = a, cb = b;
  const bool aFirst = rankingCompare(lookup(idx, a.ID), lookup(idx, b.ID)) < 0;
  // AllocateColor gets copies numbered 1 and 2 by opposition index, so that ranking replaces the
  // real pairing numbers while the caller's states stay as they were.
  ca.TPN = aFirst ? 1 : 2;
  cb.TPN = aFirst ? 2 : 1;
  return AllocateColor(ca, cb, false, 1, topSeed, FixedNumberParity);
}

}  // namespace matchloom::burstein
