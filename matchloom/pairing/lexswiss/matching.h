#pragma once
// Perfect matchings of a bracket found by augmenting paths (Edmonds' search), kept from one constraint to the
// next: holding a member to the lower or upper end of its pair, or taking a pair out, frees only the few
// members whose pair it breaks, and those are matched again or the change is undone.
#include <cstdint>
#include <utility>
#include <vector>

#include "algorithm/augmenting/augmenting.h"

namespace matchloom::lexswiss {

// Roles held while the smallest identifier is fixed; index order is TPN order.
enum pairMemberState : std::uint8_t { memberFree = 0, memberTop = 1, memberBottom = 2 };

class roleMatching {
 public:
  // neighbours[v]: the members v may be paired with, by index.
  explicit roleMatching(std::vector<std::vector<int>> neighbours);

  int size() const { return static_cast<int>(mate_.size()); }
  // Matches every active member, keeping the pairs already there; false when that cannot be done (the
  // matching is then left as far as it got).
  bool complete();

  // Whether exactly `members` can be matched perfectly among themselves, the others set aside; the
  // matching left behind is where the next question starts.
  bool perfectOn(const std::vector<int>& members);

  // Each change keeps the matching perfect, or returns false and leaves everything as it was.
  bool hold(int v, pairMemberState role);
  // Takes the pair (a, b) out of the bracket; a and b need not be matched to each other yet.
  bool fix(int a, int b);

  pairMemberState role(int v) const { return role_[v]; }
  bool active(int v) const { return active_[v]; }
  int mate(int v) const { return mate_[v]; }
  // Ascending.
  const std::vector<int>& neighbours(int v) const { return neighbours_[v]; }

 private:
  struct Graph;
  bool allowed(int v, int u) const;
  void matchGreedily(int v);
  bool repair(std::vector<int> freed);
  bool augment(int root);
  void setMate(int v, int u);
  void rollback(std::size_t mark);

  std::vector<std::vector<int>> neighbours_;
  std::vector<int> mate_;
  std::vector<pairMemberState> role_;
  std::vector<char> active_;
  // Undo log of one change: (member, previous mate); roles and activity are undone by the change itself.
  std::vector<std::pair<int, int>> undo_;
  bool logging_ = false;
  augmenting::PathSearch path_;
};

// Whether the graph given by its neighbour lists has a perfect matching.
bool perfectlyMatchable(std::vector<std::vector<int>> neighbours);

}  // namespace matchloom::lexswiss
