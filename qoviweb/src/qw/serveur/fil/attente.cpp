#include "serveur/fil/attente.h"

#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>

#include "acces/acces.h"
#include "acces/cache/cache_reponses.h"
#include "acces/base/constantes.h"

namespace qw {
namespace {

// One pending answer: whichever of the answer and the delay comes first settles it. The timer
// lives in the awaiting coroutine; an answer reaches it only through the loop, while it waits.
template <class T>
struct Attente {
  asio::steady_timer* minuterie = nullptr;
  bool fini = false;
  std::exception_ptr erreur;
  T resultat;
};

template <class T>
std::function<void(std::exception_ptr, T)> reponse_vers(Boucle boucle, std::shared_ptr<Attente<T>> attente) {
  return [boucle, attente](std::exception_ptr e, T r) {
    boucle->poster([attente, e, r = std::move(r)]() mutable {
      if (attente->fini || !attente->minuterie) return;
      attente->fini = true;
      attente->erreur = e;
      attente->resultat = std::move(r);
      attente->minuterie->cancel();
    });
  };
}

template <class T>
asio::awaitable<T> attendre(const std::shared_ptr<Attente<T>>& attente, asio::steady_timer& minuterie) {
  attente->minuterie = &minuterie;
  boost::system::error_code ec;
  co_await minuterie.async_wait(asio::redirect_error(asio::use_awaitable, ec));
  attente->minuterie = nullptr;
  if (!attente->fini) {
    attente->fini = true;
    throw Indisponible(std::string(BASE_OCCUPEE));
  }
  if (attente->erreur) std::rethrow_exception(attente->erreur);
  co_return std::move(attente->resultat);
}

}  // namespace

std::shared_ptr<Boost> creer_cache(Acces& acces, double delai, Boucle boucle,
                                   asio::thread_pool& travailleurs) {
  Boost::Boucle fils{[boucle](Boost::Tache t) { boucle->poster(std::move(t)); },
                     [&travailleurs](Boost::Tache t) { asio::post(travailleurs, std::move(t)); }};
  return std::make_shared<Boost>(acces, delai, std::move(fils));
}

asio::awaitable<json> executer(const Boucle& boucle, Acces& acces, const std::function<json()>& fonction) {
  auto attente = std::make_shared<Attente<json>>();
  // The access object answers BASE_OCCUPEE itself for a request not started within its delay; a running
  // one is answered by its outcome, however long a stalled disk holds it.
  asio::steady_timer minuterie(boucle->contexte(), asio::steady_timer::time_point::max());
  attente->minuterie = &minuterie;
  acces.executer(fonction, reponse_vers(boucle, attente));
  co_return co_await attendre(attente, minuterie);
}

asio::awaitable<Partage> lire_cache(const Boucle& boucle, Acces& acces, Boost& boost, const json& cle,
                                    const std::vector<std::string>& tags,
                                    const std::function<json()>& calcul) {
  auto attente = std::make_shared<Attente<Partage>>();
  asio::steady_timer minuterie(boucle->contexte(), std::chrono::seconds(DELAI_REPONSE + 1));
  attente->minuterie = &minuterie;
  auto fin = reponse_vers(boucle, attente);
  boost.lire(
      cle, tags,
      [&acces, calcul](Boost::Fin fin_cache) {
        acces.executer(calcul, [fin_cache](std::exception_ptr e, Json r) {
          fin_cache(e, e ? nullptr : std::make_shared<const Json>(std::move(r)));
        });
      },
      fin);
  co_return co_await attendre(attente, minuterie);
}

}  // namespace qw
