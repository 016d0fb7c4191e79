// The outcome of one request to the access thread: pending, running, cancelled or finished, safe
// between threads. Only a pending request can be cancelled; a running one always goes to its end.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

namespace qw {

using Json = nlohmann::ordered_json;

// A wait with a time limit that ran out; the request is not cancelled by it.
class DelaiDepasse : public std::runtime_error {
 public:
  DelaiDepasse() : std::runtime_error("Délai d'attente dépassé") {}
};

class Futur {
 public:
  enum class Etat { attente, en_cours, annule, fini };
  // Called once with the error (null on success) and the result.
  using Suite = std::function<void(std::exception_ptr, const Json&)>;

  Etat etat() const;
  bool annuler();  // true when it was still pending
  // Marks the request running; false when it was cancelled meanwhile.
  bool demarrer();
  void finir(Json resultat);
  void echouer(std::exception_ptr erreur);

  // Runs `suite` on the thread that finishes the request, or at once when it is already finished or
  // cancelled (a cancelled request gives `Indisponible` "Base occupée").
  void ajouter_suite(Suite suite);
  // The result, or the request's error raised again; `DelaiDepasse` after `delai` seconds.
  Json attendre(std::optional<double> delai = std::nullopt);

 private:
  std::exception_ptr erreur_finale() const;  // under the lock
  void terminer(Etat etat);                  // under the lock held by `verrou`
  void appeler_suites(std::unique_lock<std::mutex>& verrou);

  mutable std::mutex mutex_;
  std::condition_variable cv_;
  Etat etat_ = Etat::attente;
  Json resultat_;
  std::exception_ptr erreur_;
  std::vector<Suite> suites_;
};

}  // namespace qw
