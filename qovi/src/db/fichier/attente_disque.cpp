#include "fichier/attente_disque.h"

#include <utility>

namespace qovi::db {

namespace {

// Per thread: the waiting's own worker, which commits nothing of its own, never waits on itself.
AttenteDisque& courante() {
  thread_local AttenteDisque a;
  return a;
}

}  // namespace

AttenteEcriture::AttenteEcriture(AttenteDisque attente)
    : precedente_(std::exchange(courante(), std::move(attente))) {}

AttenteEcriture::~AttenteEcriture() { courante() = std::move(precedente_); }

void attendre_disque(const TravailDisque& travail) {
  // A copy: a waiting installed or removed while this one runs leaves it whole.
  if (const AttenteDisque a = courante()) return a(travail);
  travail();
}

}  // namespace qovi::db
