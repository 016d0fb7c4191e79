#pragma once
// Who may meet whom among a round's players, and complete pairings of sets of them. The bracket search
// asks the same questions of sets that differ by a player or two, thousands of times a round: the table
// answers each pair with a bit, and a pairing is completed from the last one found (Edmonds' search for
// an augmenting path) instead of a weighted matching solved afresh.
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pairing/burstein/internal.h"

namespace matchloom::burstein {

// The players by number, 0 to n-1: whether each pair may meet (`compatible`), and the colour each
// prefers (`c8Cost`).
class Meetings {
 public:
  Meetings(const Bracket& players, const ForbiddenSet& forbidden);
  // The numbers of the players, in the list's order; each must be one of the table's players.
  std::vector<int> numbers(const Bracket& players) const;
  bool mayMeet(int a, int b) const { return (bits_[row(a) + (b >> 6)] >> (b & 63)) & 1; }
  int conflict(int a, int b) const { return color_[a] != 0 && color_[a] == color_[b] ? 1 : 0; }
  // 0: no preferred colour, else the colour preferred (1 White, 2 Black).
  int color(int a) const { return color_[a]; }
  int size() const { return n_; }

 private:
  std::size_t row(int a) const { return static_cast<std::size_t>(a) * words_; }

  int n_ = 0;
  std::size_t words_ = 0;
  std::unordered_map<std::string_view, int> number_;
  std::vector<std::uint64_t> bits_;
  std::vector<unsigned char> color_;
};

// Mates by player number (-1: none); only the entries of the set at hand are read or written.
using Mates = std::vector<int>;

// Whether the set (numbers) can be paired completely, starting from `mates` (kept when true).
bool completePairing(const Meetings& m, const std::vector<int>& set, Mates& mates);

// The fewest same-colour pairs over the complete pairings of the set, and whether one exists; `mates`
// is a start and receives a complete pairing when there is one.
std::pair<std::int64_t, bool> fewestConflicts(const Meetings& m, const std::vector<int>& set, Mates& mates);

// orderedPairs on numbers: the pairs as numbers, or nothing.
std::optional<std::vector<std::pair<int, int>>> foldWithFewestConflicts(const Context& ctx, const Meetings& m,
                                                                        const std::vector<int>& set);

// Complete pairability of a fixed set with a few players added or taken out, the set's largest pairing
// kept. With one player short of a complete pairing, the players that some largest pairing leaves out are
// known at once (Gallai-Edmonds): the set without one of them pairs completely, and so does the set with
// one player added who may meet one of them.
class Pairability {
 public:
  Pairability(const Meetings& m, std::vector<int> set);
  bool withAdded(const std::vector<int>& extra) const;
  bool withRemoved(const std::vector<int>& removed) const;

 private:
  const Meetings& m_;
  std::vector<int> set_;
  Mates mates_;
  int unpaired_ = 0;
  std::vector<char> missable_;  // by number, when exactly one player is unpaired
};

}  // namespace matchloom::burstein
