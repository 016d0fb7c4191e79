#include "appariement/execution/attente.h"

#include <utility>

namespace qovi::appariement {

namespace {

// Per thread: a run started by the worker itself is done there, in place.
Attente& courante() {
  thread_local Attente a;
  return a;
}

}  // namespace

AttenteMoteur::AttenteMoteur(Attente attente) : precedente_(std::exchange(courante(), std::move(attente))) {}

AttenteMoteur::~AttenteMoteur() { courante() = std::move(precedente_); }

void _attendre(const Travail& travail) {
  if (const auto& a = courante()) return a(travail);
  travail();
}

}  // namespace qovi::appariement
