#pragma once
// Edmonds' search for an augmenting path in a graph without weights (an odd cycle is shrunk to its base),
// and the augmentation along the path found. Roots, neighbours and the queue are taken in a fixed order:
// which of several largest matchings a caller keeps depends on it, so the graph gives the neighbour order.
#include <concepts>
#include <cstddef>
#include <vector>

namespace matchloom::augmenting {

// What the search asks of a graph on vertices 0 to n-1: the vertices to try as v's neighbours, in the
// order the search takes them (`candidates(v)`, a range of int), and whether v and u may be matched
// (`adjacent(v, u)`). A graph may also list vertices, every free one among them, that each vertex reached
// tries first (`freeFirst()`): where most pairs may meet, a free neighbour is near and ends the path at once.
template <class G>
concept Graph = requires(const G& g, int v) {
  { g.adjacent(v, v) } -> std::convertible_to<bool>;
  g.candidates(v);
};

// The vertices 0 to n-1 in order, for a graph whose candidates are every vertex (a plain range: clang 14,
// which builds the fuzz targets, does not take the standard library's iota view).
class allVertices {
 public:
  struct iterator {
    int v;
    int operator*() const { return v; }
    iterator& operator++() {
      ++v;
      return *this;
    }
    bool operator==(const iterator&) const = default;
  };
  explicit allVertices(int n) : n_(n) {}
  iterator begin() const { return {0}; }
  iterator end() const { return {n_}; }

 private:
  int n_;
};

template <class G>
concept TriesFreeFirst = Graph<G> && requires(const G& g) {
  g.freeFirst();
};

// The scratch of one search, kept from one search to the next. Mates are the caller's: by vertex, -1 for
// none.
class PathSearch {
 public:
  explicit PathSearch(int n = 0) { resize(n); }
  void resize(int n);
  int size() const { return static_cast<int>(base_.size()); }

  // The free vertex that ends an augmenting path from the free `root`, or -1.
  template <Graph G>
  int find(const G& g, const std::vector<int>& mate, int root);

  // Whether the last search reached v as an even vertex (the root, the mate of a vertex reached, or a
  // vertex of a shrunk cycle).
  bool even(int v) const { return even_[v] != 0; }

  // Turns the path that the last search found, ending at `end`: setMate(v, u) makes u the mate of v, and
  // `mate` shows each change.
  template <class SetMate>
  void augment(int end, const std::vector<int>& mate, SetMate&& setMate) const;
  void augment(int end, std::vector<int>& mate) const {
    augment(end, mate, [&mate](int v, int u) { mate[v] = u; });
  }

 private:
  void start(int root);
  void reach(int v) {
    even_[v] = 1;
    queue_.push_back(v);
  }
  // The cycle closed by the edge (v, u) between two even vertices, shrunk to its base.
  void shrink(const std::vector<int>& mate, int v, int u);
  int commonBase(const std::vector<int>& mate, int a, int b);
  void markPath(const std::vector<int>& mate, int v, int b, int child);

  std::vector<int> parent_, base_, queue_;
  std::vector<char> even_, inBlossom_, onPath_;
};

template <Graph G>
int PathSearch::find(const G& g, const std::vector<int>& mate, int root) {
  start(root);
  for (std::size_t head = 0; head < queue_.size(); ++head) {
    const int v = queue_[head];
    if constexpr (TriesFreeFirst<G>) {
      for (int to : g.freeFirst())
        if (to != root && mate[to] < 0 && parent_[to] < 0 && g.adjacent(v, to)) {
          parent_[to] = v;
          return to;
        }
    }
    for (int to : g.candidates(v)) {
      if (base_[v] == base_[to] || mate[v] == to || !g.adjacent(v, to)) continue;
      if (to == root || (mate[to] >= 0 && parent_[mate[to]] >= 0)) {
        shrink(mate, v, to);
      } else if (parent_[to] < 0) {
        parent_[to] = v;
        if (mate[to] < 0) return to;
        reach(mate[to]);
      }
    }
  }
  return -1;
}

template <class SetMate>
void PathSearch::augment(int end, const std::vector<int>& mate, SetMate&& setMate) const {
  for (int v = end; v >= 0;) {
    const int pv = parent_[v], next = mate[pv];
    setMate(v, pv);
    setMate(pv, v);
    v = next;
  }
}

}  // namespace matchloom::augmenting
