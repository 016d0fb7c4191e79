#include "pairing/burstein/meetings.h"

#include <cstdlib>

#include "algorithm/augmenting/augmenting.h"
#include "algorithm/blossom/blossom.h"
#include "pairing/swisslib/color.h"
#include "pairing/swisslib/criteria.h"

namespace matchloom::burstein {

using namespace swisslib;

Meetings::Meetings(const Bracket& players, const ForbiddenSet& forbidden)
    : n_(static_cast<int>(players.size())), words_((players.size() + 63) / 64) {
  for (int i = 0; i < n_; ++i) number_.emplace(players[static_cast<std::size_t>(i)]->ID, i);
  std::vector<ColorPreference> prefs;
  prefs.reserve(players.size());
  for (const auto* p : players) {
    prefs.push_back(ComputeColorPreference(p->ColorHistory));
    const auto& c = prefs.back().Color;
    color_.push_back(!c ? 0 : *c == ColorWhite ? 1 : 2);
  }
  bits_.assign(static_cast<std::size_t>(n_) * words_, 0);
  auto set = [&](int a, int b, bool on) {
    auto& word = bits_[row(a) + static_cast<std::size_t>(b >> 6)];
    const std::uint64_t bit = std::uint64_t{1} << (b & 63);
    word = on ? word | bit : word & ~bit;
  };
  for (int a = 0; a < n_; ++a)
    for (int b = a + 1; b < n_; ++b) {
      const auto &pa = prefs[static_cast<std::size_t>(a)], &pb = prefs[static_cast<std::size_t>(b)];
      const bool sameAbsolute =
          pa.AbsolutePreference && pb.AbsolutePreference && pa.Color && pb.Color && *pa.Color == *pb.Color;
      set(a, b, !sameAbsolute);
      set(b, a, !sameAbsolute);
    }
  // A game listed on either side is a game played.
  for (int a = 0; a < n_; ++a)
    for (const auto& id : players[static_cast<std::size_t>(a)]->Opponents)
      if (auto it = number_.find(id); it != number_.end()) {
        set(a, it->second, false);
        set(it->second, a, false);
      }
  if (forbidden)
    for (const auto& [x, y] : *forbidden) {
      auto ix = number_.find(x), iy = number_.find(y);
      if (ix == number_.end() || iy == number_.end()) continue;
      set(ix->second, iy->second, false);
      set(iy->second, ix->second, false);
    }
}

std::vector<int> Meetings::numbers(const Bracket& players) const {
  std::vector<int> out;
  out.reserve(players.size());
  for (const auto* p : players) out.push_back(number_.at(p->ID));
  return out;
}

namespace {

// Which pairs a pairing of the fewest same-colour pairs may use, when that fewest is the least the
// colour counts allow: with W players preferring one colour, B the other and Z neither, and W >= B, it is
// (W - B - Z) / 2 when W - B >= Z, every pair then holding a player of the larger side; 0 otherwise, no
// pair then preferring the same colour.
struct Rule {
  enum Kind { Any, NoConflict, HoldsMajor } kind = Any;
  int major = 0;
  std::int64_t least = 0;  // the fewest same-colour pairs the counts allow
};

Rule ruleFor(const Meetings& m, const std::vector<int>& set) {
  std::int64_t white = 0, black = 0, none = 0;
  for (int v : set) (m.color(v) == 1 ? white : m.color(v) == 2 ? black : none)++;
  const std::int64_t excess = std::abs(white - black);
  if (excess >= none) return {Rule::HoldsMajor, white >= black ? 1 : 2, (excess - none) / 2};
  return {Rule::NoConflict, 0, 0};
}

bool allows(const Meetings& m, const Rule& r, int a, int b) {
  if (!m.mayMeet(a, b)) return false;
  switch (r.kind) {
    case Rule::NoConflict:
      return m.conflict(a, b) == 0;
    case Rule::HoldsMajor:
      return m.color(a) == r.major || m.color(b) == r.major;
    default:
      return true;
  }
}

// Edmonds' search for augmenting paths over a set of players, on the pairs a rule allows, from the mates
// given.
class Search {
 public:
  Search(const Meetings& m, const Rule& rule, const std::vector<int>& set)
      : m_(m), rule_(rule), set_(set), path_(static_cast<int>(set.size())) {
    const int k = static_cast<int>(set.size());
    local_.assign(static_cast<std::size_t>(m.size()), -1);
    for (int i = 0; i < k; ++i) local_[static_cast<std::size_t>(set[static_cast<std::size_t>(i)])] = i;
    mate_.assign(static_cast<std::size_t>(k), -1);
  }

  // Takes the mates of the set that the rule allows, then pairs the others greedily, each with the last
  // free player it may meet.
  void start(const Mates& mates) {
    const int k = size();
    for (int i = 0; i < k; ++i) {
      const int g = mates[static_cast<std::size_t>(at(i))];
      const int j = g < 0 ? -1 : local_[static_cast<std::size_t>(g)];
      if (j >= 0 && allowed(i, j)) mate_[static_cast<std::size_t>(i)] = j;
    }
    for (int i = 0; i < k; ++i) {
      if (mateOf(i) >= 0) continue;
      for (int j = k - 1; j > i; --j)
        if (mateOf(j) < 0 && allowed(i, j)) {
          mate_[static_cast<std::size_t>(i)] = j;
          mate_[static_cast<std::size_t>(j)] = i;
          break;
        }
    }
  }

  // Augments from each free player in turn; returns how many stay free, or stops at the first that does
  // when `untilFirstLeft`.
  int augmentAll(bool untilFirstLeft) {
    int left = 0;
    for (int i = 0; i < size(); ++i) {
      if (mateOf(i) >= 0) continue;
      const int end = path_.find(Graph{*this}, mate_, i);
      if (end < 0) {
        ++left;
        if (untilFirstLeft) return left;
        continue;
      }
      path_.augment(end, mate_);
    }
    return left;
  }

  void store(Mates& mates) const {
    for (int i = 0; i < size(); ++i) {
      const int j = mateOf(i);
      mates[static_cast<std::size_t>(at(i))] = j < 0 ? -1 : at(j);
    }
  }

  // After a largest pairing: the players an alternating path of even length joins to the free `root`,
  // those that some largest pairing leaves out when `root` is the only free player.
  std::vector<int> evenFrom(int root) {
    path_.find(Graph{*this}, mate_, root);
    std::vector<int> out;
    for (int i = 0; i < size(); ++i)
      if (path_.even(i)) out.push_back(at(i));
    return out;
  }

  int freePlayer() const {
    for (int i = 0; i < size(); ++i)
      if (mateOf(i) < 0) return i;
    return -1;
  }

 private:
  // The set's players by place in the set, each trying the others in that order.
  struct Graph {
    const Search& s;
    augmenting::allVertices candidates(int) const { return augmenting::allVertices(s.size()); }
    bool adjacent(int i, int j) const { return s.allowed(i, j); }
  };

  int size() const { return static_cast<int>(set_.size()); }
  int at(int i) const { return set_[static_cast<std::size_t>(i)]; }
  int mateOf(int i) const { return mate_[static_cast<std::size_t>(i)]; }
  bool allowed(int i, int j) const { return allows(m_, rule_, at(i), at(j)); }

  const Meetings& m_;
  Rule rule_;
  const std::vector<int>& set_;
  std::vector<int> local_, mate_;
  augmenting::PathSearch path_;
};

bool pairsCompletely(const Meetings& m, const Rule& rule, const std::vector<int>& set, Mates& mates) {
  if (set.size() % 2 == 1) return false;
  Search s(m, rule, set);
  s.start(mates);
  if (s.augmentAll(true) > 0) return false;
  s.store(mates);
  return true;
}

// The exact fewest by a weighted matching, when the colour counts' least cannot be reached.
std::int64_t fewestByMatching(const Meetings& m, const std::vector<int>& set, Mates& mates) {
  std::vector<blossom::BlossomEdge> edges;
  for (std::size_t i = 0; i < set.size(); ++i)
    for (std::size_t j = i + 1; j < set.size(); ++j)
      if (m.mayMeet(set[i], set[j]))
        edges.push_back(
            {static_cast<std::int64_t>(i), static_cast<std::int64_t>(j), 100 - m.conflict(set[i], set[j])});
  const auto mate = blossom::MaxWeightMatching(edges, true);
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < mate.size(); ++i) {
    const auto j = static_cast<std::size_t>(mate[i]);
    mates[static_cast<std::size_t>(set[i])] = set[j];
    if (j > i) sum += m.conflict(set[i], set[j]);
  }
  return sum;
}

}  // namespace

bool completePairing(const Meetings& m, const std::vector<int>& set, Mates& mates) {
  return pairsCompletely(m, Rule{}, set, mates);
}

std::pair<std::int64_t, bool> fewestConflicts(const Meetings& m, const std::vector<int>& set, Mates& mates) {
  if (set.empty()) return {0, true};
  if (set.size() % 2 == 1) return {0, false};
  const Rule rule = ruleFor(m, set);
  if (pairsCompletely(m, rule, set, mates)) return {rule.least, true};
  if (!pairsCompletely(m, Rule{}, set, mates)) return {0, false};
  return {fewestByMatching(m, set, mates), true};
}

std::optional<std::vector<std::pair<int, int>>> foldWithFewestConflicts(const Context& ctx, const Meetings& m,
                                                                        const std::vector<int>& set) {
  std::vector<int> remaining = set;
  Mates mates(static_cast<std::size_t>(m.size()), -1);
  auto [target, ok] = fewestConflicts(m, remaining, mates);
  if (!ok) return std::nullopt;
  std::vector<std::pair<int, int>> pairs;
  std::vector<int> rest;
  Mates trial;
  while (!remaining.empty()) {
    if (ctx.Cancelled()) return std::nullopt;
    const int a = remaining[0];
    bool taken = false;
    for (std::size_t j = remaining.size() - 1; j >= 1 && !taken; --j) {
      const int b = remaining[j];
      const std::int64_t needed = target - m.conflict(a, b);
      if (!m.mayMeet(a, b) || needed < 0) continue;
      rest.clear();
      for (std::size_t k = 1; k < remaining.size(); ++k)
        if (k != j) rest.push_back(remaining[k]);
      const Rule rule = ruleFor(m, rest);
      // The fewest is at least the counts' least, and is it exactly when the rule's pairs pair the rest.
      if (rule.least > needed) continue;
      trial = mates;
      for (int v : {a, b}) {
        const int mate = trial[static_cast<std::size_t>(v)];
        if (mate >= 0) trial[static_cast<std::size_t>(mate)] = -1;
        trial[static_cast<std::size_t>(v)] = -1;
      }
      if (rule.least == needed) {
        taken = pairsCompletely(m, rule, rest, trial);
      } else {
        const auto [c, possible] = fewestConflicts(m, rest, trial);
        taken = possible && c == needed;
      }
      if (!taken) continue;
      pairs.emplace_back(a, b);
      remaining.swap(rest);
      mates.swap(trial);
      target = needed;
    }
    if (!taken) return std::nullopt;
  }
  return pairs;
}

Pairability::Pairability(const Meetings& m, std::vector<int> set)
    : m_(m), set_(std::move(set)), mates_(static_cast<std::size_t>(m.size()), -1) {
  Search s(m_, Rule{}, set_);
  s.start(mates_);
  unpaired_ = s.augmentAll(false);
  s.store(mates_);
  if (unpaired_ == 1) {
    missable_.assign(static_cast<std::size_t>(m_.size()), 0);
    for (int v : s.evenFrom(s.freePlayer())) missable_[static_cast<std::size_t>(v)] = 1;
  }
}

bool Pairability::withAdded(const std::vector<int>& extra) const {
  if ((set_.size() + extra.size()) % 2 == 1 || unpaired_ > static_cast<int>(extra.size())) return false;
  if (extra.size() == 1 && unpaired_ == 1) {
    // The newcomer's partner must be one that a largest pairing of the set can spare.
    for (int v : set_)
      if (missable_[static_cast<std::size_t>(v)] && m_.mayMeet(extra[0], v)) return true;
    return false;
  }
  std::vector<int> all = extra;
  all.insert(all.end(), set_.begin(), set_.end());
  Mates trial = mates_;
  return completePairing(m_, all, trial);
}

bool Pairability::withRemoved(const std::vector<int>& removed) const {
  if ((set_.size() - removed.size()) % 2 == 1 || unpaired_ > static_cast<int>(removed.size())) return false;
  if (removed.size() == 1 && unpaired_ == 1) return missable_[static_cast<std::size_t>(removed[0])] != 0;
  Mates trial = mates_;
  std::vector<char> gone(static_cast<std::size_t>(m_.size()), 0);
  for (int v : removed) {
    gone[static_cast<std::size_t>(v)] = 1;
    const int mate = trial[static_cast<std::size_t>(v)];
    if (mate >= 0) trial[static_cast<std::size_t>(mate)] = -1;
    trial[static_cast<std::size_t>(v)] = -1;
  }
  std::vector<int> left;
  for (int v : set_)
    if (!gone[static_cast<std::size_t>(v)]) left.push_back(v);
  return completePairing(m_, left, trial);
}

}  // namespace matchloom::burstein
