/*
 * Carries the outcome of one request between the thread that runs it and those that wait for it.
 * The state goes from `attente` to `en_cours` and ends in `fini` or `annule`; after that
 * `resultat_` and `erreur_` no longer change, and a late `finir` or `echouer` is ignored. Ending
 * wakes the waiters first, then runs the queued suites.
 */
#include "acces/fil/futur.h"

#include <chrono>

#include "acces/base/erreurs.h"

namespace qw {

Futur::Etat Futur::etat() const {
  std::lock_guard verrou(mutex_);
  return etat_;
}

bool Futur::annuler() {
  std::unique_lock verrou(mutex_);
  if (etat_ != Etat::attente) return false;
  terminer(Etat::annule);
  appeler_suites(verrou);
  return true;
}

bool Futur::demarrer() {
  std::lock_guard verrou(mutex_);
  if (etat_ != Etat::attente) return false;
  etat_ = Etat::en_cours;
  return true;
}

void Futur::finir(Json resultat) {
  std::unique_lock verrou(mutex_);
  if (etat_ == Etat::fini || etat_ == Etat::annule) return;
  resultat_ = std::move(resultat);
  terminer(Etat::fini);
  appeler_suites(verrou);
}

void Futur::echouer(std::exception_ptr erreur) {
  std::unique_lock verrou(mutex_);
  if (etat_ == Etat::fini || etat_ == Etat::annule) return;
  erreur_ = std::move(erreur);
  terminer(Etat::fini);
  appeler_suites(verrou);
}

void Futur::terminer(Etat etat) {
  etat_ = etat;
  cv_.notify_all();
}

std::exception_ptr Futur::erreur_finale() const {
  if (etat_ == Etat::annule) return std::make_exception_ptr(Indisponible(std::string(BASE_OCCUPEE)));
  return erreur_;
}

// Suites run outside the lock: one may wait on or cancel another request.
void Futur::appeler_suites(std::unique_lock<std::mutex>& verrou) {
  // Moved out under the lock, so each suite is called once; one added later finds the final state
  // and is called at once by `ajouter_suite`.
  auto suites = std::move(suites_);
  suites_.clear();
  const auto erreur = erreur_finale();
  verrou.unlock();
  // `resultat_` can be read without the lock because nothing writes it after the final state.
  for (auto& suite : suites) suite(erreur, resultat_);
}

void Futur::ajouter_suite(Suite suite) {
  std::unique_lock verrou(mutex_);
  if (etat_ == Etat::attente || etat_ == Etat::en_cours) {
    suites_.push_back(std::move(suite));
    return;
  }
  const auto erreur = erreur_finale();
  verrou.unlock();
  suite(erreur, resultat_);
}

Json Futur::attendre(std::optional<double> delai) {
  std::unique_lock verrou(mutex_);
  const auto termine = [this] { return etat_ == Etat::fini || etat_ == Etat::annule; };
  if (delai) {
    // The state is tested once more when the time runs out, so an outcome that arrives at the last
    // moment is still returned.
    if (!cv_.wait_for(verrou, std::chrono::duration<double>(*delai), termine)) throw DelaiDepasse();
  } else {
    cv_.wait(verrou, termine);
  }
  if (auto erreur = erreur_finale()) std::rethrow_exception(erreur);
  return resultat_;
}

}  // namespace qw
