/*
 * Runs the member client against small peers on loopback, peer and client sharing one io_context
 * run by the test's own thread, so counters and results need no lock. One peer gives a single
 * canned reply, the other keeps its connections and counts them. The helpers spawn the exchanges,
 * run the loop until the last one stops it or a time bound passes, then hand back bodies or error
 * kinds to compare.
 */
#include "groupe/reseau/client_http.h"

#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace qw::groupe {
namespace {

using asio::ip::tcp;
using namespace std::chrono_literals;

// A peer on loopback that reads one request and answers `reponse` (nothing when empty: it stays silent).
class Pair {
 public:
  // Port 0 takes a free port, which adresse() reads back. The acceptor listens from construction,
  // but servir advances only once a test runs `contexte`.
  explicit Pair(std::string reponse)
      : accepteur_(contexte, tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    asio::co_spawn(contexte, servir(std::move(reponse)), asio::detached);
  }
  std::string adresse() const { return "127.0.0.1:" + std::to_string(accepteur_.local_endpoint().port()); }

  asio::io_context contexte;
  std::string recu;

 private:
  asio::awaitable<void> servir(std::string reponse) {
    auto socket = co_await accepteur_.async_accept(asio::use_awaitable);
    asio::streambuf tampon;
    // May read past the blank line; `recu` takes all that arrived, which for a GET without a body
    // is the whole request.
    co_await asio::async_read_until(socket, tampon, "\r\n\r\n", asio::use_awaitable);
    recu.assign(asio::buffers_begin(tampon.data()), asio::buffers_end(tampon.data()));
    // Holds the socket open for 5 s, well past the client's 300 ms, so that the failure comes from
    // the time limit and not from a closed connection.
    if (reponse.empty()) {
      asio::steady_timer attente(contexte, 5s);
      boost::system::error_code ec;
      co_await attente.async_wait(asio::redirect_error(asio::use_awaitable, ec));
      co_return;
    }
    co_await asio::async_write(socket, asio::buffer(reponse), asio::use_awaitable);
  }

  tcp::acceptor accepteur_;
};

// An exchange's outcome: the reply, or the kind of the ErreurReseau raised. Both stay empty if the
// loop's time bound passes first.
struct Issue {
  std::optional<ReponseHttp> reponse;
  std::string genre;
};

// One exchange without kept connections, limited to 300 ms; an empty `adresse` means the pair's
// own.
Issue echanger(Pair& pair, std::size_t limite, std::string adresse = {}) {
  Issue issue;
  ClientHttp client(pair.contexte.get_executor(), limite);
  auto demande = demande_http(http::verb::get, adresse.empty() ? pair.adresse() : adresse, "/groupe/etat",
                              {{"X-Qoviweb-Groupe", "abc"}}, std::nullopt, 300ms);
  asio::co_spawn(
      pair.contexte,
      [&]() -> asio::awaitable<void> {
        try {
          issue.reponse = co_await client.echanger(std::move(demande));
        } catch (const ErreurReseau& e) {
          issue.genre = e.genre;
        }
        // Without this, a peer still waiting on its timer would hold run_for until its 3 s are
        // over.
        pair.contexte.stop();
      },
      asio::detached);
  pair.contexte.run_for(3s);
  return issue;
}

std::string reponse_http(const std::string& corps, const std::string& type = "application/json") {
  return "HTTP/1.1 409 Conflict\r\nContent-Type: " + type +
         "\r\nContent-Length: " + std::to_string(corps.size()) + "\r\nConnection: close\r\n\r\n" + corps;
}

TEST(ClientHttp, AnyStatusIsAReplyAndTheGroupHeadersGoOut) {
  Pair pair(reponse_http(R"({"erreur": "non"})"));
  const auto issue = echanger(pair, 1024);
  ASSERT_TRUE(issue.reponse) << issue.genre;
  EXPECT_EQ(issue.reponse->statut, 409u);
  EXPECT_EQ(issue.reponse->type, "application/json");
  EXPECT_EQ(issue.reponse->corps, R"({"erreur": "non"})");
  EXPECT_NE(pair.recu.find("X-Qoviweb-Groupe: abc"), std::string::npos);
  EXPECT_NE(pair.recu.find("GET /groupe/etat HTTP/1.1"), std::string::npos);
}

TEST(ClientHttp, OversizedSilentOrCompressedRepliesFail) {
  // Against a cap of 1024 bytes: 2000 bytes announced by Content-Length; a chunk of 800 in
  // hexadecimal, 2048 bytes, with no total announced; silence; then a body of 2 bytes, well under
  // the cap, refused for its gzip encoding alone.
  const struct {
    std::string reponse;
    std::string genre;
  } cas[] = {
      {reponse_http(std::string(2000, 'x')), "réponse trop longue"},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n800\r\n" + std::string(2048, 'y') +
           "\r\n0\r\n\r\n",
       "réponse trop longue"},
      {"", "délai dépassé"},
      {"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 2\r\n\r\nzz", "réponse illisible"},
  };
  for (const auto& c : cas) {
    Pair pair(c.reponse);
    const auto debut = std::chrono::steady_clock::now();
    const auto issue = echanger(pair, 1024);
    EXPECT_FALSE(issue.reponse) << c.genre;
    EXPECT_EQ(issue.genre, c.genre);
    // 2 s lies between the client's 300 ms and the helper's 3 s: the client itself gave up, not
    // the loop's bound.
    EXPECT_LT(std::chrono::steady_clock::now() - debut, 2s);
  }
}

TEST(ClientHttp, MemberAddressesAreHostAndPortOnly) {
  // In turn: no port, ports outside 1 to 65535, a scheme, a path, a user, a query, no host, a
  // space, an IPv6 literal, a signed port, and a line break, which would add a header line since
  // the address goes into the Host field.
  const std::vector<std::string> refusees = {"127.0.0.1",   "127.0.0.1:0", "127.0.0.1:65536", "http://h:80",
                                             "h:80/chemin", "user@h:80",   "h:80?x",          ":80",
                                             "h: 80",       "[::1]:80",    "h:+80",           "h:80\r\nX: y"};
  for (const auto& a : refusees) {
    EXPECT_FALSE(decouper_adresse(a)) << a;
    Pair pair("");
    EXPECT_EQ(echanger(pair, 1024, a).genre, "adresse incorrecte") << a;
  }
  EXPECT_EQ(decouper_adresse("pc-arbitre.local:8080"),
            (std::pair<std::string, unsigned short>{"pc-arbitre.local", 8080}));
  EXPECT_EQ(decouper_adresse("10.0.0.2:80"), (std::pair<std::string, unsigned short>{"10.0.0.2", 80}));
}

// A member that keeps its connections: each request answered after `pause`, the connection closed
// after its first reply when `fermer_apres_un` (as a member closes one kept idle too long).
class PairGardant {
 public:
  PairGardant(std::chrono::milliseconds pause, bool fermer_apres_un)
      : accepteur_(contexte, tcp::endpoint(asio::ip::address_v4::loopback(), 0)),
        pause_(pause),
        fermer_apres_un_(fermer_apres_un) {
    asio::co_spawn(contexte, accepter(), asio::detached);
  }
  std::string adresse() const { return "127.0.0.1:" + std::to_string(accepteur_.local_endpoint().port()); }

  asio::io_context contexte;
  // Connections accepted, requests read, connections being served now, and the peak of the latter.
  int connexions = 0, demandes = 0, ouvertes = 0, ouvertes_max = 0;

 private:
  asio::awaitable<void> accepter() {
    while (true) {
      auto socket = co_await accepteur_.async_accept(asio::use_awaitable);
      ++connexions;
      // Each connection has its own coroutine, so a pause on one delays neither the next accept
      // nor the other connections.
      asio::co_spawn(contexte, servir(std::move(socket)), asio::detached);
    }
  }
  asio::awaitable<void> servir(tcp::socket socket) {
    ouvertes_max = std::max(ouvertes_max, ++ouvertes);
    asio::streambuf tampon;
    boost::system::error_code ec;
    while (true) {
      const auto n = co_await asio::async_read_until(socket, tampon, "\r\n\r\n",
                                                     asio::redirect_error(asio::use_awaitable, ec));
      // Also the normal end: the client closing its side shows up here as an error, and `ouvertes`
      // goes down.
      if (ec) break;
      // Removes this request only; bytes read beyond it belong to the next one.
      tampon.consume(n);
      ++demandes;
      asio::steady_timer attente(contexte, pause_);
      co_await attente.async_wait(asio::redirect_error(asio::use_awaitable, ec));
      const std::string reponse = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
      co_await asio::async_write(socket, asio::buffer(reponse),
                                 asio::redirect_error(asio::use_awaitable, ec));
      // The reply carries no "Connection: close", so with `fermer_apres_un_` the client has no
      // notice in it that the connection is about to end.
      if (ec || fermer_apres_un_) break;
    }
    --ouvertes;
  }

  tcp::acceptor accepteur_;
  std::chrono::milliseconds pause_;
  bool fermer_apres_un_;
};

// `n` exchanges with `pair`, `en_meme_temps` at once, over one set of kept connections: the replies' bodies
// and the failures' kinds.
std::vector<std::string> echanges_gardes(PairGardant& pair, int n, int en_meme_temps, int par_membre,
                                         std::chrono::milliseconds delai) {
  std::vector<std::string> issues;
  ClientHttp client(pair.contexte.get_executor(), 1024, nouvelles_connexions(par_membre));
  int restantes = n;
  for (int k = 0; k < en_meme_temps; ++k)
    asio::co_spawn(
        pair.contexte,
        [&, k]() -> asio::awaitable<void> {
          // Coroutine k takes every `en_meme_temps`-th exchange from k: with 12 exchanges and 6 at
          // once, the first does 0 and 6, the last 5 and 11, and none is done twice.
          for (int i = k; i < n; i += en_meme_temps) {
            auto demande =
                demande_http(http::verb::get, pair.adresse(), "/groupe/etat", {}, std::nullopt, delai);
            try {
              issues.push_back((co_await client.echanger(std::move(demande))).corps);
            } catch (const ErreurReseau& e) {
              issues.push_back(e.genre);
            }
            // Failures count too; the last exchange to end stops the loop, which the peer's
            // endless accept would otherwise keep busy for the full 10 s.
            if (--restantes == 0) pair.contexte.stop();
          }
        },
        asio::detached);
  pair.contexte.run_for(10s);
  return issues;
}

TEST(ClientHttp, KeptConnectionsServeTheNextExchanges) {
  PairGardant pair(0ms, false);
  // One at a time, so a single connection is enough although four are allowed.
  EXPECT_EQ(echanges_gardes(pair, 5, 1, 4, 2000ms), std::vector<std::string>(5, "ok"));
  EXPECT_EQ(pair.connexions, 1);
}

TEST(ClientHttp, AConnectionTheMemberClosedIsReplacedWithoutLosingTheExchange) {
  PairGardant pair(0ms, true);
  EXPECT_EQ(echanges_gardes(pair, 4, 1, 4, 2000ms), std::vector<std::string>(4, "ok"));
  // Four requests for four exchanges: replacing a closed connection did not make the peer serve
  // one twice.
  EXPECT_EQ(pair.demandes, 4);
  EXPECT_EQ(pair.connexions, 4);
}

TEST(ClientHttp, NoMoreConnectionsToOneMemberThanItsShareTheOthersWait) {
  PairGardant pair(50ms, false);
  // Six at once over two places: 12 replies of 50 ms each, two by two, take about 300 ms, far
  // within the 3000 ms limit.
  EXPECT_EQ(echanges_gardes(pair, 12, 6, 2, 3000ms), std::vector<std::string>(12, "ok"));
  EXPECT_EQ(pair.ouvertes_max, 2);
  // Waiting for a place counts in the time limit.
  PairGardant lent(2000ms, false);
  // The only place is held by an exchange whose reply needs 2000 ms, so all three run out of their
  // 300 ms, whether waiting for the reply or for the place.
  const auto issues = echanges_gardes(lent, 3, 3, 1, 300ms);
  EXPECT_EQ(issues, std::vector<std::string>(3, "délai dépassé"));
}

// The loop stopped (a process paused, then resumed) past the time limit of the exchanges waiting for a
// connection: they go on once it runs again, instead of failing all at once as if the member were down.
TEST(ClientHttp, WaitsCutByAStoppedLoopGoOn) {
  PairGardant pair(0ms, false);
  ClientHttp client(pair.contexte.get_executor(), 1024, nouvelles_connexions(1));
  std::vector<std::string> issues;
  // With one place, the exchange that takes it has 3000 ms, enough to outlast the stop; the three
  // queued behind it have only 500 ms.
  for (const auto delai : {3000ms, 500ms, 500ms, 500ms})
    asio::co_spawn(
        pair.contexte,
        [&, delai]() -> asio::awaitable<void> {
          auto demande =
              demande_http(http::verb::get, pair.adresse(), "/groupe/etat", {}, std::nullopt, delai);
          try {
            issues.push_back((co_await client.echanger(std::move(demande))).corps);
          } catch (const ErreurReseau& e) {
            issues.push_back(e.genre);
          }
          if (issues.size() == 4) pair.contexte.stop();
        },
        asio::detached);
  // Queued after the four starts, it blocks the loop's only thread for 2 s: no reply, timer or
  // hand-over of the place is handled meanwhile, and the 500 ms limits are past when the loop
  // resumes.
  asio::post(pair.contexte, [] { std::this_thread::sleep_for(2s); });
  pair.contexte.run_for(10s);
  EXPECT_EQ(issues, std::vector<std::string>(4, "ok"));
}

// A member reached under a new address (moved, or first known under another): the connections kept to
// its old one are closed, so that both sets together do not fill its cap of connections from our address.
TEST(ClientHttp, ConnectionsToAnAddressNoMemberHoldsAreClosed) {
  PairGardant pair(20ms, false);
  const std::string ancienne = pair.adresse();
  // The same peer and port under another name: the client sees two addresses, while one set of
  // counters covers both.
  const std::string nouvelle = "localhost" + ancienne.substr(ancienne.rfind(':'));
  auto connexions = nouvelles_connexions(3);
  ClientHttp client(pair.contexte.get_executor(), 1024, connexions);
  // Three exchanges at once to one address; the peer's 20 ms pause makes them overlap, so each
  // needs a connection of its own.
  const auto salve = [&](const std::string& adresse) {
    int restantes = 3;
    for (int k = 0; k < 3; ++k)
      asio::co_spawn(
          pair.contexte,
          [&, adresse]() -> asio::awaitable<void> {
            auto demande = demande_http(http::verb::get, adresse, "/groupe/etat", {}, std::nullopt, 2000ms);
            co_await client.echanger(std::move(demande));
            if (--restantes == 0) pair.contexte.stop();
          },
          asio::detached);
    // A stopped context stays stopped, and run_for would return at once without this.
    pair.contexte.restart();
    pair.contexte.run_for(5s);
  };
  salve(ancienne);
  // The exchanges are over, yet their three connections are still held for later ones.
  EXPECT_EQ(pair.ouvertes, 3);
  // The old address is not in the set, so its three connections close before the new ones open.
  garder_connexions(*connexions, {nouvelle});
  salve(nouvelle);
  pair.contexte.restart();
  pair.contexte.run_for(200ms);  // the peer sees the old ones close
  EXPECT_EQ(pair.ouvertes, 3);
  // Three per address: six were accepted in all, of which only the last three remain open.
  EXPECT_EQ(pair.connexions, 6);
}

}  // namespace
}  // namespace qw::groupe
