/*
 * Grows one search tree and contracts the odd cycles found in it. start relabels every vertex and
 * queues the root; when an edge closes an odd cycle, shrink has commonBase find where its two
 * sides meet and markPath mark them. Their two mark arrays are cleared at each use, not in start.
 */
#include "algorithm/augmenting/augmenting.h"

#include <algorithm>
#include <numeric>

namespace matchloom::augmenting {

void PathSearch::resize(int n) {
  parent_.assign(n, -1);
  base_.assign(n, 0);
  even_.assign(n, 0);
  inBlossom_.assign(n, 0);
  onPath_.assign(n, 0);
  queue_.clear();
  queue_.reserve(n);
}

void PathSearch::start(int root) {
  std::fill(even_.begin(), even_.end(), 0);
  std::fill(parent_.begin(), parent_.end(), -1);
  std::iota(base_.begin(), base_.end(), 0);
  queue_.clear();
  reach(root);
}

void PathSearch::shrink(const std::vector<int>& mate, int v, int u) {
  const int b = commonBase(mate, v, u);
  std::fill(inBlossom_.begin(), inBlossom_.end(), 0);
  markPath(mate, v, b, u);
  markPath(mate, u, b, v);
  const int n = size();
  for (int i = 0; i < n; ++i) {
    if (!inBlossom_[base_[i]]) continue;
    base_[i] = b;
    // An odd vertex turns even inside the cycle, so the search goes on from it too.
    if (!even_[i]) reach(i);
  }
}

int PathSearch::commonBase(const std::vector<int>& mate, int a, int b) {
  std::fill(onPath_.begin(), onPath_.end(), 0);
  for (;;) {
    a = base_[a];
    onPath_[a] = 1;
    if (mate[a] < 0) break;
    a = parent_[mate[a]];
  }
  for (;;) {
    b = base_[b];
    if (onPath_[b]) return b;
    b = parent_[mate[b]];
  }
}

void PathSearch::markPath(const std::vector<int>& mate, int v, int b, int child) {
  while (base_[v] != b) {
    inBlossom_[base_[v]] = inBlossom_[base_[mate[v]]] = 1;
    // Links across the closing edge, so augment can leave the cycle either way round.
    parent_[v] = child;
    child = mate[v];
    v = parent_[mate[v]];
  }
}

}  // namespace matchloom::augmenting
