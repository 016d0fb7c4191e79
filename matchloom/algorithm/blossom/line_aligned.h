#pragma once
#include <cstddef>
#include <new>
#include <vector>

#include <sys/mman.h>

namespace matchloom::blossom::detail {

// Storage on cache-line boundaries: a 64-byte value then sits in one line instead of straddling two.
// Large blocks also ask for huge pages: a scan reads one entry per row of the pair table, each on a page
// of its own, so that small pages add an address-cache miss to most reads (about 5% of the time).
template <class T>
struct LineAligned {
  using value_type = T;
  static constexpr std::size_t hugePage = std::size_t{2} << 20;
  LineAligned() = default;
  template <class U>
  LineAligned(const LineAligned<U>&) {}  // NOLINT: rebinding, as allocators do
  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    void* p = ::operator new(bytes, alignment(bytes));
    if (bytes >= hugePage) ::madvise(p, bytes - bytes % hugePage, MADV_HUGEPAGE);
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    ::operator delete(p, bytes, alignment(bytes));
  }
  friend bool operator==(const LineAligned&, const LineAligned&) { return true; }

 private:
  static std::align_val_t alignment(std::size_t bytes) {
    return std::align_val_t{bytes >= hugePage ? hugePage : 64};
  }
};
template <class T>
using LineVector = std::vector<T, LineAligned<T>>;

}  // namespace matchloom::blossom::detail
