/*
 * Keeps a matching among numbered members and mends it when roles or the set of active members
 * change, instead of starting over. Greedy pairing does the cheap part, and augment then uses the
 * path finder for each member still alone. hold and fix log their writes to mate_, so a refused
 * change can be taken back.
 */
#include "pairing/lexswiss/matching.h"

#include <algorithm>

namespace matchloom::lexswiss {

roleMatching::roleMatching(std::vector<std::vector<int>> neighbours)
    : neighbours_(std::move(neighbours)),
      mate_(neighbours_.size(), -1),
      role_(neighbours_.size(), memberFree),
      active_(neighbours_.size(), 1),
      path_(static_cast<int>(neighbours_.size())) {}

// In a pair the lower index takes the top place and the higher one the bottom, so a member held as
// top needs a partner with a higher index.
bool roleMatching::allowed(int v, int u) const {
  if (!active_[u] || !active_[v]) return false;
  const int lo = std::min(v, u), hi = std::max(v, u);
  return role_[lo] != memberBottom && role_[hi] != memberTop;
}

void roleMatching::setMate(int v, int u) {
  if (logging_) undo_.emplace_back(v, mate_[v]);
  mate_[v] = u;
}

void roleMatching::rollback(std::size_t mark) {
  // Undone from the newest entry back, so a member written twice ends with its oldest value.
  while (undo_.size() > mark) {
    mate_[undo_.back().first] = undo_.back().second;
    undo_.pop_back();
  }
}

void roleMatching::matchGreedily(int v) {
  if (mate_[v] >= 0) return;
  for (int u : neighbours_[v])
    if (mate_[u] < 0 && allowed(v, u)) {
      setMate(v, u);
      setMate(u, v);
      return;
    }
}

bool roleMatching::complete() {
  const int n = size();
  // A greedy start leaves few members for the searches.
  for (int v = 0; v < n; ++v)
    if (active_[v]) matchGreedily(v);
  // One failed search settles the answer: a member with no augmenting path is left over in any
  // attempt at a perfect matching.
  for (int v = 0; v < n; ++v)
    if (active_[v] && mate_[v] < 0 && !augment(v)) return false;
  return true;
}

bool roleMatching::perfectOn(const std::vector<int>& members) {
  if (members.size() % 2 == 1) return false;
  std::fill(active_.begin(), active_.end(), 0);
  for (int v : members) active_[v] = 1;
  // Pairs with an inactive member are dissolved on both sides; the others are kept as a head
  // start.
  for (int v = 0; v < size(); ++v)
    if (mate_[v] >= 0 && !(active_[v] && active_[mate_[v]])) mate_[v] = -1;
  for (int v : members) matchGreedily(v);
  for (int v : members)
    if (mate_[v] < 0 && !augment(v)) return false;
  return true;
}

bool roleMatching::repair(std::vector<int> freed) {
  for (int v : freed)
    if (v >= 0 && active_[v] && mate_[v] < 0 && !augment(v)) return false;
  return true;
}

bool roleMatching::hold(int v, pairMemberState role) {
  const pairMemberState before = role_[v];
  role_[v] = role;
  const int u = mate_[v];
  // An unmatched member, or a pair that still fits the new role, needs no repair.
  if (u < 0 || allowed(v, u)) return true;
  logging_ = true;
  undo_.clear();
  setMate(v, -1);
  setMate(u, -1);
  const bool ok = repair({v, u});
  if (!ok) {
    rollback(0);
    role_[v] = before;
  }
  logging_ = false;
  return ok;
}

// Sets a and b aside as a pair and rematches their former partners. Both must be active
// beforehand, because a refusal marks them active again.
bool roleMatching::fix(int a, int b) {
  const int ma = mate_[a], mb = mate_[b];
  logging_ = true;
  undo_.clear();
  for (int v : {a, b, ma, mb})
    if (v >= 0 && mate_[v] >= 0) setMate(v, -1);
  active_[a] = active_[b] = 0;
  // If a and b were already partners, nobody was freed.
  const bool ok = ma == b || repair({ma, mb});
  if (!ok) {
    rollback(0);
    active_[a] = active_[b] = 1;
  }
  logging_ = false;
  return ok;
}

// The active members, each trying its neighbours in ascending order.
struct roleMatching::Graph {
  const roleMatching& m;
  const std::vector<int>& candidates(int v) const { return m.neighbours_[v]; }
  bool adjacent(int v, int u) const { return m.allowed(v, u); }
};

bool roleMatching::augment(int root) {
  const int end = path_.find(Graph{*this}, mate_, root);
  if (end < 0) return false;
  path_.augment(end, mate_, [this](int v, int u) { setMate(v, u); });
  return true;
}

bool perfectlyMatchable(std::vector<std::vector<int>> neighbours) {
  if (neighbours.size() % 2 == 1) return false;
  roleMatching m(std::move(neighbours));
  return m.complete();
}

}  // namespace matchloom::lexswiss
