// Completion tests by one matching repaired per set of floaters (Edmonds' augmenting paths with blossoms).
#include "pairing/dubov/completion.h"

#include <algorithm>
#include <numeric>

namespace matchloom::dubov {

CompletionMatcher::CompletionMatcher(const Context& ctx, const Players& players, const PairTable& table)
    : ctx_(ctx), table_(table), index_(table.indicesOf(players).value()) {
  const int n = static_cast<int>(players.size());
  for (int i = 0; i < n; ++i) position_.try_emplace(players[i], i);
  mate_.assign(n, -1);
  parent_.assign(n, -1);
  base_.assign(n, 0);
  gone_.assign(n, 0);
  even_.assign(n, 0);
  inBlossom_.assign(n, 0);
  marked_.assign(n, 0);
  for (int u = 0; u < n; ++u) {
    for (int v = u + 1; v < n && mate_[u] < 0; ++v) {
      if (mate_[v] < 0 && adjacent(u, v)) {
        mate_[u] = v;
        mate_[v] = u;
      }
    }
    if (mate_[u] < 0) unmatched_.push_back(u);
  }
  // A player no augmenting path reaches stays unmatched in some maximum matching: it is searched once.
  for (int root : std::vector<int>(unmatched_)) {
    if (mate_[root] >= 0) continue;
    ctx_.Check();
    const int end = augmentingPathEnd(root);
    if (end >= 0) augment(end);
  }
  fullMate_ = mate_;
}

bool CompletionMatcher::completableWithout(const Players& gone) {
  const int n = static_cast<int>(index_.size());
  mate_ = fullMate_;
  std::vector<int> removed;
  for (const auto* p : gone) {
    auto it = position_.find(p);
    if (it == position_.end() || gone_[it->second]) continue;
    const int i = it->second;
    gone_[i] = 1;
    removed.push_back(i);
    if (mate_[i] >= 0) mate_[mate_[i]] = -1;
    mate_[i] = -1;
  }
  bool complete = (n - static_cast<int>(removed.size())) % 2 == 0;
  unmatched_.clear();
  for (int v = 0; v < n && complete; ++v)
    if (!gone_[v] && mate_[v] < 0) unmatched_.push_back(v);
  for (std::size_t k = 0; k < unmatched_.size() && complete; ++k) {
    const int root = unmatched_[k];
    if (mate_[root] >= 0) continue;
    ctx_.Check();
    const int end = augmentingPathEnd(root);
    if (end < 0)
      complete = false;
    else
      augment(end);
  }
  for (int i : removed) gone_[i] = 0;
  return complete;
}

bool CompletionMatcher::adjacent(int u, int v) const {
  return u < v ? table_.mayMeet(index_[u], index_[v]) : table_.mayMeet(index_[v], index_[u]);
}

void CompletionMatcher::addToTree(int v) {
  even_[v] = 1;
  queue_.push_back(v);
}

int CompletionMatcher::augmentingPathEnd(int root) {
  const int n = static_cast<int>(index_.size());
  std::fill(even_.begin(), even_.end(), 0);
  std::fill(parent_.begin(), parent_.end(), -1);
  std::iota(base_.begin(), base_.end(), 0);
  queue_.clear();
  addToTree(root);
  for (std::size_t head = 0; head < queue_.size(); ++head) {
    const int v = queue_[head];
    // An unmatched neighbour ends the path at once; in a field where most may meet, one is near the root.
    for (int to : unmatched_) {
      if (to != root && !gone_[to] && mate_[to] < 0 && parent_[to] < 0 && adjacent(v, to)) {
        parent_[to] = v;
        return to;
      }
    }
    for (int to = 0; to < n; ++to) {
      if (gone_[to] || base_[v] == base_[to] || mate_[v] == to || !adjacent(v, to)) continue;
      if (to == root || (mate_[to] >= 0 && parent_[mate_[to]] >= 0)) {
        const int b = commonBase(v, to);
        std::fill(inBlossom_.begin(), inBlossom_.end(), 0);
        markBlossomPath(v, b, to);
        markBlossomPath(to, b, v);
        for (int i = 0; i < n; ++i) {
          if (!inBlossom_[base_[i]]) continue;
          base_[i] = b;
          if (!even_[i]) addToTree(i);
        }
      } else if (parent_[to] < 0) {
        parent_[to] = v;
        if (mate_[to] < 0) return to;
        addToTree(mate_[to]);
      }
    }
  }
  return -1;
}

int CompletionMatcher::commonBase(int a, int b) {
  std::fill(marked_.begin(), marked_.end(), 0);
  for (;;) {
    a = base_[a];
    marked_[a] = 1;
    if (mate_[a] < 0) break;
    a = parent_[mate_[a]];
  }
  for (;;) {
    b = base_[b];
    if (marked_[b]) return b;
    b = parent_[mate_[b]];
  }
}

void CompletionMatcher::markBlossomPath(int v, int b, int child) {
  while (base_[v] != b) {
    inBlossom_[base_[v]] = inBlossom_[base_[mate_[v]]] = 1;
    parent_[v] = child;
    child = mate_[v];
    v = parent_[mate_[v]];
  }
}

void CompletionMatcher::augment(int end) {
  for (int v = end; v >= 0;) {
    const int pv = parent_[v], next = mate_[pv];
    mate_[v] = pv;
    mate_[pv] = v;
    v = next;
  }
}

}  // namespace matchloom::dubov
