// How the calling thread waits for an engine run. A run reads and writes only its own files, never a
// tournament object, so the desk may have it done on a thread of its own while its window stays alive.
#pragma once

#include <functional>

namespace qovi::appariement {

using Travail = std::function<void()>;
// Runs `travail` to its end and raises its error; returns only then.
using Attente = std::function<void(const Travail& travail)>;

// While it lives, the engine runs started from this thread go through `attente` (the innermost one when
// several are nested).
class AttenteMoteur {
 public:
  explicit AttenteMoteur(Attente attente);
  ~AttenteMoteur();
  AttenteMoteur(const AttenteMoteur&) = delete;
  AttenteMoteur& operator=(const AttenteMoteur&) = delete;

 private:
  Attente precedente_;
};

// `travail` through the waiting in force on this thread, or at once.
void _attendre(const Travail& travail);

}  // namespace qovi::appariement
