// Awaiting work done elsewhere from the server loop: the access thread (bounded by its delay),
// the response cache and the worker threads for blocking file work.
#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "serveur/fil/boucle.h"

namespace qw {

namespace asio = boost::asio;
using json = nlohmann::ordered_json;
class Acces;
class Boost;
namespace groupe {}

asio::awaitable<json> executer(const Boucle& boucle, Acces& acces, const std::function<json()>& fonction);
// A reply kept by the cache, shared with it and with other requests: never changed.
using Partage = std::shared_ptr<const json>;
asio::awaitable<Partage> lire_cache(const Boucle& boucle, Acces& acces, Boost& boost, const json& cle,
                                    const std::vector<std::string>& tags,
                                    const std::function<json()>& calcul);

// How the response cache reaches the loop and the worker threads.
std::shared_ptr<Boost> creer_cache(Acces& acces, double delai, Boucle boucle,
                                   asio::thread_pool& travailleurs);

// Runs blocking work on a worker thread; resumes on the loop. Not a coroutine itself: g++ 12
// mishandles by-value parameters of coroutine templates. A cancel of the awaiting task does not reach
// the worker (the work cannot stop midway): a coroutine spawned by Asio 1.81 that is cancelled before
// its first suspension throws on its way back, out of the worker thread, which ends the program. The
// task itself stops at its next suspension.
template <class F>
auto en_arriere_plan(asio::thread_pool& travailleurs, const F& fonction) {
  using Resultat = decltype(fonction());
  return asio::co_spawn(
      travailleurs, [f = fonction]() mutable -> asio::awaitable<Resultat> { co_return f(); },
      asio::bind_cancellation_slot(asio::cancellation_slot(), asio::use_awaitable));
}

}  // namespace qw
