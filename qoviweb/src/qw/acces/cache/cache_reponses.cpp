/*
 * Answers a request from memory while its files are in the state recorded with the kept answer,
 * and otherwise runs one read for the identical requests waiting. `lire` takes the state through
 * `_etat`, then gives the kept answer, joins the list in `en_cours_` or starts `calculer`;
 * `terminer` takes the state again and keeps the answer only if nothing moved. The maps have no
 * lock, so `lire`, `ecriture` and the callbacks must all run on the loop's thread.
 */
#include "acces/cache/cache_reponses.h"

#include <cmath>

namespace qw {

namespace {

void tout_de_suite(Boost::Tache t) { t(); }

}  // namespace

// The delay is cut to whole seconds: 1.9 becomes 1 and 0.5 becomes 0. Zero means no age limit in
// `valide`, and negative, infinite and NaN delays give it too.
Boost::Boost(const Acces& acces, double delai, Boucle boucle)
    : acces_(acces),
      delai_(std::isfinite(delai) && delai > 0 ? static_cast<long>(delai) : 0),
      boucle_(std::move(boucle)),
      vivant_(std::make_shared<Boost*>(this)) {
  if (!boucle_.dans_boucle) boucle_.dans_boucle = tout_de_suite;
  if (!boucle_.hors_boucle) boucle_.hors_boucle = tout_de_suite;
}

// A first write takes the tag from the 0 that `_etat` reports to 1. The count only goes up, so
// answers kept under the former count stop comparing equal.
void Boost::ecriture(const std::string& tag) { ++ecritures_[tag]; }

void Boost::_etat(const std::vector<std::string>& tags, std::function<void(Etat)> suite) {
  // What the blocking task needs is gathered here on the loop and moved into it, so that task
  // touches neither the cache nor `acces_`.
  const auto fichiers = acces_.fichiers();
  const auto sondes = acces_.sondes();
  Etat etat;
  std::vector<std::shared_ptr<const Sonde>> a_sonder;
  for (const auto& tag : tags) {
    EtatTag e{tag, std::nullopt, std::nullopt, std::nullopt, 0};
    if (const auto it = fichiers->find(tag); it != fichiers->end()) e.chemin = it->second;
    if (const auto it = ecritures_.find(tag); it != ecritures_.end()) e.ecritures = it->second;
    const auto sonde = sondes->find(tag);
    // A tag without a probe still takes a place, since the task pairs `a_sonder[i]` with
    // `etat[i]`.
    a_sonder.push_back(sonde == sondes->end() ? nullptr : sonde->second);
    etat.push_back(std::move(e));
  }
  // File status may block (a network drive): never on the loop. Time and size alone miss two
  // writes within the file system's time step; the change counter does not.
  boucle_.hors_boucle([etat = std::move(etat), a_sonder = std::move(a_sonder), suite = std::move(suite),
                       boucle = boucle_]() mutable {
    for (std::size_t i = 0; i < etat.size(); ++i) {
      auto& e = etat[i];
      if (e.chemin) e.signature = common3::signature(*e.chemin);
      if (a_sonder[i]) e.compteur = a_sonder[i]->compteur();
    }
    boucle.dans_boucle(
        [etat = std::move(etat), suite = std::move(suite)]() mutable { suite(std::move(etat)); });
  });
}

bool Boost::valide(const Entree& e, const Etat& etat) const {
  if (e.etat != etat) return false;
  // The limit is strict: with a delay of 1, an answer aged exactly one second is read again.
  return delai_ == 0 || std::chrono::steady_clock::now() - e.quand < std::chrono::seconds(delai_);
}

void Boost::lire(const Json& cle, std::vector<std::string> tags, Calcul calcul, Fin fin) {
  std::weak_ptr<Boost*> vivant = vivant_;
  _etat(tags, [vivant, cle, tags, calcul = std::move(calcul), fin = std::move(fin)](Etat etat) mutable {
    const auto p = vivant.lock();
    if (!p) return;
    Boost& cache = **p;
    if (const auto e = cache.entrees_.find(cle); e != cache.entrees_.end() && cache.valide(e->second, etat)) {
      fin(nullptr, e->second.reponse);
      return;
    }
    if (const auto attente = cache.en_cours_.find(cle); attente != cache.en_cours_.end()) {
      attente->second.push_back(std::move(fin));
      return;
    }
    // Marked before the read starts, because `calcul` may answer at once: `terminer` drops an
    // answer whose key is not in `en_cours_`.
    cache.en_cours_[cle].push_back(std::move(fin));
    cache.calculer(cle, tags, std::move(etat), std::move(calcul));
  });
}

void Boost::calculer(const Json& cle, const std::vector<std::string>& tags, Etat avant, Calcul calcul) {
  std::weak_ptr<Boost*> vivant = vivant_;
  // Copied, since the read may end on another thread after the cache is gone.
  auto boucle = boucle_;
  calcul([vivant, boucle, cle, tags, avant = std::move(avant)](std::exception_ptr e, Reponse r) {
    boucle.dans_boucle([vivant, cle, tags, avant, e, r] {
      if (const auto p = vivant.lock()) (*p)->terminer(cle, tags, avant, e, r);
    });
  });
}

void Boost::terminer(const Json& cle, const std::vector<std::string>& tags, Etat avant,
                     std::exception_ptr erreur, Reponse reponse) {
  const auto it = en_cours_.find(cle);
  if (it == en_cours_.end()) return;
  // The key stays marked as read under way until the answer is kept or dropped: a request arriving
  // in between joins this read instead of starting another.
  auto attente = std::make_shared<std::vector<Fin>>(std::move(it->second));
  // A moved-from vector has no guaranteed content; it must be empty to collect the requests that
  // join from now on.
  it->second.clear();
  const auto repondre = [attente](std::exception_ptr e, const Reponse& r) {
    for (auto& fin : *attente) fin(e, e ? nullptr : r);
  };
  if (erreur) {
    // Erased before replying, so that a callback asking again starts a new read instead of joining
    // a finished one.
    en_cours_.erase(it);
    repondre(erreur, nullptr);
    return;
  }
  std::weak_ptr<Boost*> vivant = vivant_;
  // An answer read while its files changed is given, never kept.
  _etat(tags, [vivant, cle, avant = std::move(avant), reponse, attente, repondre](Etat apres) mutable {
    if (const auto p = vivant.lock()) {
      Boost& cache = **p;
      // A read that ends without an error must give a non-null answer, as it is dereferenced here.
      if (apres == avant && !(reponse->is_object() && reponse->contains(OCCUPES)))
        cache.entrees_[cle] = Entree{std::move(avant), std::chrono::steady_clock::now(), reponse};
      else
        cache.entrees_.erase(cle);
      if (const auto venus = cache.en_cours_.find(cle); venus != cache.en_cours_.end()) {
        // `repondre` shares this list, so those who joined during the second check are answered
        // with the others.
        std::move(venus->second.begin(), venus->second.end(), std::back_inserter(*attente));
        cache.en_cours_.erase(venus);
      }
    }
    // Outside the test on purpose: the requests are answered even when the cache is gone, and only
    // the keeping is skipped.
    repondre(nullptr, reponse);
  });
}

}  // namespace qw
