// How the calling thread waits for the disk-bound part of a write step: the note, the commit and the side
// files, whose syncs a stalling medium may hold for seconds. That part uses the file, its connection and the
// side files only, never the tournament's memory, so the desk may have it done on a thread of its own while
// its window stays alive; the connection is then used by that thread alone until the part ends.
#pragma once

#include <functional>

namespace qovi::db {

using TravailDisque = std::function<void()>;
// Runs `travail` to its end and raises its error; returns only then.
using AttenteDisque = std::function<void(const TravailDisque& travail)>;

// While it lives, the write steps committed from this thread go through `attente` (the innermost one when
// several are nested); other threads, and this one without it, do the work in place.
class AttenteEcriture {
 public:
  explicit AttenteEcriture(AttenteDisque attente);
  ~AttenteEcriture();
  AttenteEcriture(const AttenteEcriture&) = delete;
  AttenteEcriture& operator=(const AttenteEcriture&) = delete;

 private:
  AttenteDisque precedente_;
};

// `travail` through the waiting in force on this thread, or at once.
void attendre_disque(const TravailDisque& travail);

}  // namespace qovi::db
