// The absolute criteria of all pairs as a bit table: rematches, absolute colour conflicts, forbidden pairs.
#include <string_view>

#include "pairing/dubov/internal.h"

namespace matchloom::dubov {

using namespace swisslib;

namespace {

// Absent unless the player's Dubov preference is absolute.
std::optional<Color> absoluteColor(const PlayerState& p) {
  const ColorPreference pref = preference(p);
  if (!pref.AbsolutePreference || !pref.Color) return std::nullopt;
  return pref.Color;
}

}  // namespace

// All bits start set and are only ever cleared, so the order of the three criteria does not
// matter. Each row is rounded up to whole 64-bit words: 70 players take 2 words a row.
PairTable::PairTable(const Players& players, const ForbiddenSet& forbidden)
    : words_((players.size() + 63) / 64), bits_(players.size() * words_, ~std::uint64_t{0}) {
  const auto n = static_cast<std::uint32_t>(players.size());
  std::unordered_map<std::string_view, std::vector<std::uint32_t>> byID;
  std::vector<std::optional<Color>> absolute(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    // A pointer listed twice keeps its first position, while byID collects every position that
    // shares an ID. Its keys are views into the players' own strings, which must stay in place
    // during construction.
    index_.try_emplace(players[i], i);
    byID[players[i]->ID].push_back(i);
    absolute[i] = absoluteColor(*players[i]);
  }
  for (std::uint32_t i = 0; i < n; ++i) {
    for (const auto& opponent : players[i]->Opponents) {
      // Opponents outside the list have no column and are skipped.
      auto it = byID.find(opponent);
      if (it == byID.end()) continue;
      for (std::uint32_t j : it->second) forbid(i, j);
    }
    if (!absolute[i]) continue;
    // Only row i is cleared here; the mirrored bit is cleared when the outer loop reaches j, which
    // has the same absolute colour. Position i matches itself too, so the diagonal says nothing
    // useful about a pair.
    for (std::uint32_t j = 0; j < n; ++j)
      if (absolute[j] == absolute[i]) forbid(i, j);
  }
  for (const auto& [key, isForbidden] : forbidden) {
    // A key that is not in canonical order is never looked up.
    if (!isForbidden || key.second < key.first) continue;
    auto a = byID.find(key.first), b = byID.find(key.second);
    if (a == byID.end() || b == byID.end()) continue;
    for (std::uint32_t i : a->second) {
      for (std::uint32_t j : b->second) {
        forbid(i, j);
        forbid(j, i);
      }
    }
  }
}

std::optional<std::uint32_t> PairTable::indexOf(const PlayerState* p) const {
  auto it = index_.find(p);
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

// One unknown player makes the whole answer absent, which is how tableFor notices that the shared
// table does not cover a bracket.
std::optional<std::vector<std::uint32_t>> PairTable::indicesOf(const Players& players) const {
  std::vector<std::uint32_t> out;
  out.reserve(players.size());
  for (const auto* p : players) {
    auto i = indexOf(p);
    if (!i) return std::nullopt;
    out.push_back(*i);
  }
  return out;
}

// The returned reference is valid only as long as mc.table or `own` holds the table. Building into
// `own` destroys any table already there, along with references to it.
const PairTable& tableFor(const matchContext& mc, const Players& players, std::optional<PairTable>& own) {
  if (mc.table && mc.table->indicesOf(players)) return *mc.table;
  return own.emplace(players, mc.forbidden);
}

}  // namespace matchloom::dubov
