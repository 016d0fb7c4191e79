// How a thread waits for a long piece of work: the caller installs a way of waiting for a while (the desk
// runs the work on a thread of its own and keeps its windows alive), and the code deep below hands its work
// to it without knowing who waits. One kind of work, one hook per thread: another thread, and this one
// without a hook installed, does the work in place.
#pragma once

#include <functional>
#include <utility>

namespace common3 {

using Travail = std::function<void()>;
// Runs `travail` to its end and raises its error; returns only then.
using Attente = std::function<void(const Travail& travail)>;

// While it lives, the work of kind `Sorte` started from this thread goes through `attente` (the innermost
// one when several are nested).
template <typename Sorte>
class AttenteDuFil {
 public:
  explicit AttenteDuFil(Attente attente) : precedente_(std::exchange(courante(), std::move(attente))) {}
  ~AttenteDuFil() { courante() = std::move(precedente_); }
  AttenteDuFil(const AttenteDuFil&) = delete;
  AttenteDuFil& operator=(const AttenteDuFil&) = delete;

  // `travail` through the waiting in force on this thread, or at once.
  static void attendre(const Travail& travail) {
    // A copy: a waiting installed or removed while this one runs leaves it whole.
    if (const Attente a = courante()) return a(travail);
    travail();
  }

 private:
  // The waiting's own worker starts nothing through it: its work is done there, in place.
  static Attente& courante() {
    thread_local Attente a;
    return a;
  }
  Attente precedente_;
};

}  // namespace common3
