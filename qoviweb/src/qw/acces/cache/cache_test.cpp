// The response cache on a real event loop, reading real tournament files through the access thread.
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/executor_work_guard.hpp>

#include <atomic>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "acces/cache/cache_reponses.h"
#include "acces/essai_acces.h"

namespace qw {
namespace {

namespace asio = boost::asio;
using essai::carte;

// Four kinds of thread meet here: the test's own, the loop's, the access thread that reads, and
// the pool for file calls. The cache belongs to the loop, so tests reach it through `lire`, `une`
// or `dans_la_boucle` rather than directly.
class Cache : public ::testing::Test {
 public:
  void SetUp() override {
    ev.ajouter("A", 5, {carte("Alpha", 2000), carte("Beta", 1900)});
    ev.ajouter("B", 5, {carte("Gamma", 1800)});
    ev.fermer_modeles();
    ev.ecrire();
    acces.charger(ev.chemin_evenement());
    boucle = std::thread([this] { io.run(); });
  }
  void TearDown() override {
    // Without the guard, `io.run()` returns once its work is done. Joining the loop's thread
    // before this reset would wait forever.
    garde.reset();
    boucle.join();
    travailleurs.join();
  }

  std::unique_ptr<Boost> cache(double delai) {
    return std::make_unique<Boost>(
        acces, delai,
        Boost::Boucle{[this](Boost::Tache t) { asio::post(io, std::move(t)); },
                      [this](Boost::Tache t) { asio::post(travailleurs, std::move(t)); }});
  }
  // The players list through the access thread, counting the real reads.
  Boost::Calcul joueurs(std::function<void()> pendant = {}) {
    // `pendant` runs on the access thread after the read is counted and before the data is taken,
    // so what it changes falls between the cache's two looks at the files.
    return [this, pendant](Boost::Fin fin) {
      acces.executer(
          [this, pendant] {
            ++lectures;
            if (pendant) pendant();
            return acces._joueurs();
          },
          [fin](std::exception_ptr e, Json r) {
            fin(e, e ? nullptr : std::make_shared<const Json>(std::move(r)));
          });
    };
  }
  // `n` identical reads started together on the loop.
  std::vector<std::future<Boost::Reponse>> lire(Boost& b, const Json& cle, std::vector<std::string> tags,
                                                Boost::Calcul calcul, int n = 1) {
    // Shared with the callbacks, which run after this function has returned. The cache itself is
    // held by reference: the caller must wait on the futures before destroying it.
    auto promesses = std::make_shared<std::vector<std::promise<Boost::Reponse>>>(n);
    std::vector<std::future<Boost::Reponse>> futurs;
    for (auto& p : *promesses) futurs.push_back(p.get_future());
    asio::post(io, [&b, cle, tags, calcul, promesses] {
      for (std::size_t i = 0; i < promesses->size(); ++i)
        b.lire(cle, tags, calcul, [promesses, i](std::exception_ptr e, Boost::Reponse r) {
          e ? (*promesses)[i].set_exception(e) : (*promesses)[i].set_value(r);
        });
    });
    return futurs;
  }
  // Blocks until the answer comes, so it must not be called on the loop, which would then wait for
  // itself.
  Boost::Reponse une(Boost& b, const Json& cle, std::vector<std::string> tags, Boost::Calcul calcul = {}) {
    return lire(b, cle, tags, calcul ? calcul : joueurs(), 1)[0].get();
  }
  void dans_la_boucle(std::function<void()> f) {
    std::promise<void> fait;
    // Capturing by reference holds because the caller waits below until the task has run.
    asio::post(io, [&] {
      f();
      fait.set_value();
    });
    fait.get_future().get();
  }

  essai::EvenementEssai ev;
  Acces acces;
  asio::io_context io;
  // Keeps `io.run()` from returning whenever the queue is empty. It is built from `io`, so it must
  // be declared after it.
  asio::executor_work_guard<asio::io_context::executor_type> garde = asio::make_work_guard(io);
  asio::thread_pool travailleurs{2};
  std::thread boucle;
  std::atomic<int> lectures{0};
};

// Only a key to the cache: the files checked are those passed as `tags`, which is why some tests
// use it with "A" alone.
const Json CLE = Json::array({"joueurs", Json::array({"A", "B"}), Json::array()});

TEST_F(Cache, DixLecturesSimultaneesUneSeuleLecture) {
  auto b = cache(0);
  auto futurs = lire(*b, CLE, {"A", "B"}, joueurs(), 10);

  Boost::Reponse premiere = futurs[0].get();
  // Pointers are compared, not contents: a second read would give equal data in another object.
  for (std::size_t i = 1; i < futurs.size(); ++i)
    EXPECT_EQ(futurs[i].get(), premiere);  // the very same answer
  EXPECT_EQ(lectures, 1);
  // Alpha and Beta from A, Gamma from B.
  EXPECT_EQ(premiere->at("data").size(), 3u);
  EXPECT_EQ(une(*b, CLE, {"A", "B"}), premiere);
  EXPECT_EQ(lectures, 1);
}

// A request arriving after the read ended but before its answer is kept joins that read.
TEST_F(Cache, DemandeEntreLaLectureEtLaGardeNeRelitPas) {
  std::atomic<int> appels{0};
  std::atomic<bool> troisieme_fait{false};
  std::promise<void> liberer;
  std::shared_future<void> libere = liberer.get_future().share();
  Boost b(acces, 0,
          Boost::Boucle{[this](Boost::Tache t) { asio::post(io, std::move(t)); },
                        [&](Boost::Tache t) {
                          // The file checks are numbered in order: 1 is the first request's before
                          // its read, 2 the one after that read, 3 the second request's. Holding
                          // number 2 takes one thread of the pool, and the other must be free to
                          // run number 3.
                          const int n = ++appels;
                          asio::post(travailleurs, [&, n, libere, t = std::move(t)] {
                            if (n == 2) libere.wait();  // the check before keeping the first answer
                            t();
                            if (n == 3) troisieme_fait = true;
                          });
                        }});
  // Once two checks have been asked for, the read has ended and its answer is not yet kept, which
  // is the moment the second request must arrive.
  auto premier = lire(b, CLE, {"A", "B"}, joueurs());
  while (appels < 2) std::this_thread::yield();
  auto second = lire(b, CLE, {"A", "B"}, joueurs());
  while (!troisieme_fait) std::this_thread::yield();
  // The third check posts its result to the loop before setting the flag. One thread runs the
  // loop's tasks in order, so this empty task ends after that result was handled.
  dans_la_boucle([] {});  // the second request has looked for a kept answer or a read under way
  liberer.set_value();
  EXPECT_EQ(premier[0].get(), second[0].get());
  EXPECT_EQ(lectures, 1);
}

TEST_F(Cache, FichierChangePendantLaLectureRienDeGarde) {
  auto b = cache(0);
  const auto toucher = [this] {
    std::filesystem::last_write_time(ev.chemin("A"),
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
  };
  // The touch moves the file's time five seconds ahead during the read, so the states before and
  // after differ and the answer is not kept. The next request reads again, and its answer serves
  // the third: two reads in all.
  lire(*b, CLE, {"A", "B"}, joueurs(toucher))[0].get();
  une(*b, CLE, {"A", "B"});
  EXPECT_EQ(lectures, 2);
  une(*b, CLE, {"A", "B"});
  EXPECT_EQ(lectures, 2);
}

TEST_F(Cache, UneEcritureInvalideSeulementSonTournoi) {
  auto b = cache(0);
  const Json ronde_a = Json::array({"ronde", "A", 1});
  const Json ronde_b = Json::array({"ronde", "B", 1});
  une(*b, ronde_a, {"A"});
  une(*b, ronde_b, {"B"});
  EXPECT_EQ(lectures, 2);
  // Run on the loop because the write counts have no lock. Only A's count moves, so A is read a
  // third time while B's answer is still given.
  dans_la_boucle([&] { b->ecriture("A"); });
  une(*b, ronde_a, {"A"});
  une(*b, ronde_b, {"B"});
  EXPECT_EQ(lectures, 3);
}

TEST_F(Cache, EchecPartageEtRienDeGarde) {
  auto b = cache(0);
  const Boost::Calcul echoue = [this](Boost::Fin fin) {
    acces.executer(
        [this]() -> Json {
          // Slow enough that the second request finds this read still running.
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          ++lectures;
          throw Refus("Non. / No.");
        },
        [fin](std::exception_ptr e, Json) { fin(e, nullptr); });
  };
  // Both requests receive the one exception. It leaves no entry behind, so the request that
  // follows makes a real read, the second counted.
  auto futurs = lire(*b, CLE, {"A"}, echoue, 2);
  for (auto& f : futurs) EXPECT_THROW(f.get(), Refus);
  EXPECT_EQ(lectures, 1);
  une(*b, CLE, {"A"});
  EXPECT_EQ(lectures, 2);
}

TEST_F(Cache, DelaiEcouleRelit) {
  auto court = cache(1);
  une(*court, CLE, {"A"});
  une(*court, CLE, {"A"});
  EXPECT_EQ(lectures, 1);
  // Just past the delay of one second, counted from when the answer was kept. The files are
  // untouched, so age alone causes the second read.
  std::this_thread::sleep_for(std::chrono::milliseconds(1050));
  une(*court, CLE, {"A"});
  EXPECT_EQ(lectures, 2);
}

// Another program's write that leaves the file's size and time as they were.
TEST_F(Cache, EcritureAuMemeInstantEtMemeTailleVue) {
  auto b = cache(0);
  const auto avant = une(*b, CLE, {"A"});
  const auto heure = std::filesystem::last_write_time(ev.chemin("A"));
  const auto taille = std::filesystem::file_size(ev.chemin("A"));
  {
    // The block ends this connection before the file's size and time are looked at.
    qovi::db::Tournoi autre(ev.chemin("A"));
    autre.modifier_joueur(ev.ref("A", 0), {{"Pointe", std::int64_t{1}}});
  }
  // If the size had changed, the signature alone would reveal the write and the test would prove
  // nothing about the change counter.
  ASSERT_EQ(std::filesystem::file_size(ev.chemin("A")), taille);
  // Puts the time back, leaving the change counter as the only trace of the write.
  std::filesystem::last_write_time(ev.chemin("A"), heure);
  const auto pointe = [&](const Boost::Reponse& r) {
    for (const auto& j : r->at("data"))
      if (j["trn"] == "A" && j["ref"] == ev.ref("A", 0)) return j["pointe"].get<bool>();
    // A missing player must not read as false, which would satisfy the check on the first answer.
    throw std::logic_error("joueur absent");
  };
  const auto apres = une(*b, CLE, {"A"});
  EXPECT_EQ(lectures, 2);
  EXPECT_FALSE(pointe(avant));
  EXPECT_TRUE(pointe(apres));
}

// An answer missing a tournament held by another program is not given again once it is free.
TEST_F(Cache, ReponseIncompleteJamaisGardee) {
  auto b = cache(0);
  const Boost::Calcul incomplete = [this](Boost::Fin fin) {
    ++lectures;
    // Answers within the call itself, so this also goes through the case of a read that ends
    // before `calculer` returns.
    fin(nullptr, std::make_shared<const Json>(Json{{"data", Json::array()}, {OCCUPES, {"A"}}}));
  };
  une(*b, CLE, {"A"}, incomplete);
  une(*b, CLE, {"A"}, incomplete);
  EXPECT_EQ(lectures, 2);
}

}  // namespace
}  // namespace qw
