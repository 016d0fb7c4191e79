// Watchers of the tournament files and of the banner, which tell open pages of changes made
// outside this server.
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/core/demangle.hpp>
#include <chrono>

#include "acces/acces.h"
#include "horloges.h"
#include "journal.h"
#include "serveur/api/application.h"

namespace qw {
namespace {

// The timer lives in this coroutine's frame for the whole wait. Cancelling the task ends the wait
// with an operation_aborted exception, which the watchers' loops recognise through annulation.
asio::awaitable<void> pause(double secondes) {
  asio::steady_timer minuterie(co_await asio::this_coro::executor,
                               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(secondes)));
  co_await minuterie.async_wait(asio::use_awaitable);
}

// Tells a requested stop from a real failure: the first must leave the loop, the second is logged
// and the loop goes on.
bool annulation(const std::exception& e) {
  auto s = dynamic_cast<const boost::system::system_error*>(&e);
  return s && s->code() == asio::error::operation_aborted;
}

std::string decrire(const std::exception& e) {
  return boost::core::demangle(typeid(e).name()) + " : " + e.what();
}

}  // namespace

void Application::lancer(const std::string& nom, std::function<asio::awaitable<void>()> corps) {
  taches_suivies_.push_back(lancer_tache(boucle_->contexte(), nom, std::move(corps)));
}

// The handles of a previous run are dropped first. A surveillance of 0 turns off the file watcher
// alone; the banner watcher depends on websocket only.
void Application::demarrer_taches() {
  taches_suivies_.clear();
  if (reglages_.websocket && reglages_.surveillance > 0)
    lancer("surveillance des fichiers tournoi", [this] { return surveiller(); });
  if (reglages_.websocket) lancer("surveillance de l'annonce", [this] { return surveiller_annonce(); });
}

// Emits the signal and returns without waiting, so a task may still be unwinding afterwards. Tasks
// no longer EN_COURS are skipped.
void Application::annuler_taches() {
  for (auto& tache : taches_suivies_)
    if (tache->etat == Tache::EN_COURS) tache->signal.emit(asio::cancellation_type::all);
}

// The map belongs to this coroutine and outlives each round, which is what lets regarder compare a
// file with its previous state.
asio::awaitable<void> Application::surveiller() {
  std::map<std::string, std::optional<common3::Signature>> signatures;
  while (true) {
    co_await pause(reglages_.surveillance);
    try {
      co_await regarder(signatures);
    } catch (const std::exception& e) {
      // Swallowing the cancellation here would start another round and keep the task alive after
      // annuler_taches.
      if (annulation(e)) throw;
      journal.erreur("Surveillance des fichiers tournoi : " + decrire(e));
    }
  }
}

asio::awaitable<void> Application::regarder(
    std::map<std::string, std::optional<common3::Signature>>& signatures) {
  const auto fichiers = acces_.fichiers();  // replaced whole by the access thread, never changed
  // Tags gone from the list are forgotten, so one that returns later counts as seen for the first
  // time.
  std::erase_if(signatures, [&](const auto& e) { return !fichiers->contains(e.first); });
  // Twice the period, but at least 5 seconds: a period of 1 gives 5, a period of 4 gives 8.
  const double fenetre = std::max(2 * reglages_.surveillance, 5.0);
  // Named values only across suspensions: g++ 12 destroys some temporaries of co_await twice.
  for (const auto& entree : *fichiers) {
    const std::string tag = entree.first;
    auto examen = [chemin = entree.second] { return common3::signature(chemin); };
    const auto nouvelle = co_await en_arriere_plan(travailleurs_, examen);
    auto it = signatures.find(tag);
    // Copied before the map entry is overwritten, since the comparison below needs both values.
    const std::optional<common3::Signature> ancienne = it == signatures.end() ? std::nullopt : it->second;
    signatures[tag] = nouvelle;
    // A first sighting has nothing to compare with, and a file without a signature this round is
    // not reported.
    if (!ancienne || !nouvelle || *ancienne == *nouvelle) continue;
    const auto s = saisies_web.find(tag);
    // With no entry for the tag, the far past makes the age exceed the window, so the change is
    // announced.
    const double ecrit = s == saisies_web.end() ? -1e9 : s->second;
    // The new signature is already stored, so a change skipped here is not announced in a later
    // round either.
    if (secondes_monotones() - ecrit <= fenetre) continue;
    prevenir(tag, "fichier", "");
  }
}

asio::awaitable<void> Application::surveiller_annonce() {
  // Empty until the first successful reading, which therefore sets the reference without telling
  // the pages.
  std::optional<std::string> derniere;
  while (true) {
    co_await pause(1.0);
    std::string texte;
    try {
      auto lecture = [this] { return acces_._annonce(); };
      std::string lu = co_await en_arriere_plan(travailleurs_, lecture);
      texte = std::move(lu);
    } catch (const std::exception& e) {
      if (annulation(e)) throw;
      journal.erreur("Surveillance de l'annonce : " + decrire(e));
      // derniere keeps the last text read, so a change made during failed readings is still
      // noticed at the next good one.
      continue;
    }
    if (derniere && *derniere != texte) prevenir("", "annonce", "");
    derniere = texte;
  }
}

}  // namespace qw
