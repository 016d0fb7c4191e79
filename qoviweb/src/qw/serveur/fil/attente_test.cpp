#include "serveur/fil/attente.h"

#include <gtest/gtest.h>

#include <boost/asio/post.hpp>
#include <future>
#include <thread>

#include "serveur/fil/tache.h"

namespace qw {
namespace {

// A stop cancels the watchers while a worker thread reads for them: the task ends cancelled, the
// worker's answer is still taken, and nothing is thrown out of a worker thread (which would abort).
TEST(EnArrierePlan, TacheAnnuleePendantLeTravailFinitAnnulee) {
  asio::io_context boucle;
  asio::thread_pool travailleurs(2);
  std::promise<void> commence, reprendre;
  auto reprise = reprendre.get_future().share();
  auto travail = [&commence, reprise] {
    commence.set_value();
    reprise.wait();
    return 7;
  };
  int lu = 0;
  auto tache = lancer_tache(boucle, "essai", [&]() -> asio::awaitable<void> {
    const int valeur = co_await en_arriere_plan(travailleurs, travail);
    lu = valeur;
    co_await asio::post(asio::use_awaitable);
    lu = -1;  // not reached: the cancel stops the task here
  });
  std::thread fil([&] { boucle.run(); });
  commence.get_future().wait();
  asio::post(boucle, [&] {
    tache->signal.emit(asio::cancellation_type::all);
    // Whatever the cancel sends to the workers is queued before this: the work ends once it has arrived.
    asio::post(travailleurs, [&] { reprendre.set_value(); });
  });
  fil.join();
  travailleurs.join();
  EXPECT_EQ(tache->etat, Tache::ANNULEE);
  EXPECT_EQ(lu, 7);
}

}  // namespace
}  // namespace qw
