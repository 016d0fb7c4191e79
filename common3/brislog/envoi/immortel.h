#pragma once
// Storage for module state that detached threads still use while statics are being destroyed.

#include <cstddef>
#include <new>
#include <utility>

namespace common3 {

template <class T>
class Immortel {
 public:
  template <class... A>
  explicit Immortel(A&&... args) {
    ::new (static_cast<void*>(tampon_)) T(std::forward<A>(args)...);
  }
  Immortel(const Immortel&) = delete;
  Immortel& operator=(const Immortel&) = delete;

  T& operator*() { return *std::launder(reinterpret_cast<T*>(tampon_)); }
  T* operator->() { return &**this; }

 private:
  alignas(T) std::byte tampon_[sizeof(T)];
};

}  // namespace common3
