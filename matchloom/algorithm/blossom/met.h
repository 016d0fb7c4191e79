#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace matchloom::blossom::detail {

// Empties a list kept per vertex or blossom; a large one gives its room back, since every vertex may root a
// tree and every blossom id may hold a large blossom in some stage.
template <class T>
void release(std::vector<T>& ids) {
  if (ids.capacity() > 64)
    std::vector<T>().swap(ids);
  else
    ids.clear();
}

// Ids met during one search, so that the steps between scans visit those instead of every vertex and
// blossom. The visits go in increasing order, as a loop over every id does, so that ties fall as before.
class Met {
 public:
  void resize(int n) { mark_.assign(n, 0); }
  void add(int x) {
    if (mark_[x]) return;
    mark_[x] = 1;
    ids_.push_back(x);
    sorted_ = false;
  }
  void clear() {
    for (int x : ids_) mark_[x] = 0;
    ids_.clear();
    sorted_ = true;
  }
  // f(x) for the ids met in [from, to), in increasing order.
  template <class F>
  void forEach(int from, int to, F&& f) {
    if (ids_.size() * 8 > static_cast<std::size_t>(to - from)) {
      for (int x = from; x < to; ++x)
        if (mark_[x]) f(x);
      return;
    }
    if (!sorted_) {
      std::sort(ids_.begin(), ids_.end());
      sorted_ = true;
    }
    for (auto it = std::lower_bound(ids_.begin(), ids_.end(), from); it != ids_.end() && *it < to; ++it)
      f(*it);
  }

 private:
  std::vector<char> mark_;
  std::vector<int> ids_;
  bool sorted_ = true;
};

}  // namespace matchloom::blossom::detail
