#include "pairing/lexswiss/matching.h"

#include <algorithm>

namespace matchloom::lexswiss {

roleMatching::roleMatching(std::vector<std::vector<int>> neighbours)
    : neighbours_(std::move(neighbours)),
      mate_(neighbours_.size(), -1),
      role_(neighbours_.size(), memberFree),
      active_(neighbours_.size(), 1),
      parent_(neighbours_.size()),
      base_(neighbours_.size()),
      used_(neighbours_.size()),
      inBlossom_(neighbours_.size()),
      onPath_(neighbours_.size()) {
  queue_.reserve(neighbours_.size());
}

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
  for (int v = 0; v < n; ++v)
    if (active_[v] && mate_[v] < 0 && !augment(v)) return false;
  return true;
}

bool roleMatching::perfectOn(const std::vector<int>& members) {
  if (members.size() % 2 == 1) return false;
  std::fill(active_.begin(), active_.end(), 0);
  for (int v : members) active_[v] = 1;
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

bool roleMatching::fix(int a, int b) {
  const int ma = mate_[a], mb = mate_[b];
  logging_ = true;
  undo_.clear();
  for (int v : {a, b, ma, mb})
    if (v >= 0 && mate_[v] >= 0) setMate(v, -1);
  active_[a] = active_[b] = 0;
  const bool ok = ma == b || repair({ma, mb});
  if (!ok) {
    rollback(0);
    active_[a] = active_[b] = 1;
  }
  logging_ = false;
  return ok;
}

bool roleMatching::augment(int root) {
  int u = findPath(root);
  if (u < 0) return false;
  while (u >= 0) {
    const int pv = parent_[u], next = mate_[pv];
    setMate(u, pv);
    setMate(pv, u);
    u = next;
  }
  return true;
}

int roleMatching::commonBase(int a, int b) {
  std::fill(onPath_.begin(), onPath_.end(), 0);
  for (;;) {
    a = base_[a];
    onPath_[a] = 1;
    if (mate_[a] < 0) break;
    a = parent_[mate_[a]];
  }
  for (;;) {
    b = base_[b];
    if (onPath_[b]) return b;
    b = parent_[mate_[b]];
  }
}

void roleMatching::markPath(int v, int b, int child) {
  while (base_[v] != b) {
    inBlossom_[base_[v]] = inBlossom_[base_[mate_[v]]] = 1;
    parent_[v] = child;
    child = mate_[v];
    v = parent_[mate_[v]];
  }
}

// Edmonds' search from a free member: the free member an augmenting path reaches, or -1.
int roleMatching::findPath(int root) {
  const int n = size();
  std::fill(used_.begin(), used_.end(), 0);
  std::fill(parent_.begin(), parent_.end(), -1);
  for (int i = 0; i < n; ++i) base_[i] = i;
  queue_.clear();
  used_[root] = 1;
  queue_.push_back(root);
  for (std::size_t head = 0; head < queue_.size(); ++head) {
    const int v = queue_[head];
    for (int u : neighbours_[v]) {
      if (base_[v] == base_[u] || mate_[v] == u || !allowed(v, u)) continue;
      if (u == root || (mate_[u] >= 0 && parent_[mate_[u]] >= 0)) {
        const int b = commonBase(v, u);
        std::fill(inBlossom_.begin(), inBlossom_.end(), 0);
        markPath(v, b, u);
        markPath(u, b, v);
        for (int i = 0; i < n; ++i) {
          if (!inBlossom_[base_[i]]) continue;
          base_[i] = b;
          if (!used_[i]) {
            used_[i] = 1;
            queue_.push_back(i);
          }
        }
      } else if (parent_[u] < 0) {
        parent_[u] = v;
        if (mate_[u] < 0) return u;
        used_[mate_[u]] = 1;
        queue_.push_back(mate_[u]);
      }
    }
  }
  return -1;
}

bool perfectlyMatchable(std::vector<std::vector<int>> neighbours) {
  if (neighbours.size() % 2 == 1) return false;
  roleMatching m(std::move(neighbours));
  return m.complete();
}

}  // namespace matchloom::lexswiss
