// Completion tests by one matching repaired per set of floaters (Edmonds' augmenting paths with blossoms).
#include "pairing/dubov/completion.h"

namespace matchloom::dubov {

CompletionMatcher::CompletionMatcher(const Context& ctx, const Players& players, const PairTable& table)
    : ctx_(ctx), table_(table), index_(table.indicesOf(players).value()) {
  const int n = static_cast<int>(players.size());
  for (int i = 0; i < n; ++i) position_.try_emplace(players[i], i);
  mate_.assign(n, -1);
  gone_.assign(n, 0);
  path_.resize(n);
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
    augmentFrom(root);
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
    complete = augmentFrom(root);
  }
  for (int i : removed) gone_[i] = 0;
  return complete;
}

bool CompletionMatcher::adjacent(int u, int v) const {
  return u < v ? table_.mayMeet(index_[u], index_[v]) : table_.mayMeet(index_[v], index_[u]);
}

// Every player not gone, each trying the others by list position; an unmatched one is tried first, and in
// a field where most may meet, one is near the root.
struct CompletionMatcher::Graph {
  const CompletionMatcher& c;
  augmenting::allVertices candidates(int) const {
    return augmenting::allVertices(static_cast<int>(c.index_.size()));
  }
  bool adjacent(int u, int v) const { return !c.gone_[u] && !c.gone_[v] && c.adjacent(u, v); }
  const std::vector<int>& freeFirst() const { return c.unmatched_; }
};

bool CompletionMatcher::augmentFrom(int root) {
  const int end = path_.find(Graph{*this}, mate_, root);
  if (end < 0) return false;
  path_.augment(end, mate_);
  return true;
}

}  // namespace matchloom::dubov
