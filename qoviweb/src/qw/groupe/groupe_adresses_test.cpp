// A member handed on at our join and off line then gets its address only by answering there: another
// round's second-hand news, landing while it is asked, gives it none.
#include <gtest/gtest.h>

#include <boost/asio/buffers_iterator.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <fmt/format.h>
#include <functional>

#include "groupe/groupe.h"
#include "groupe/reseau/signature.h"

namespace qw::groupe {
namespace {

using asio::ip::tcp;
using namespace std::chrono_literals;

// The member's address on loopback: at each request, `pendant` runs while the request waits for its
// answer, then the member signs the challenge (`signe`) or something else answers 503.
class MembreAbsent {
 public:
  struct Identite {
    std::string groupe, id, prive, cle;
  };
  // Port 0 lets the system pick a free port, so parallel runs do not collide. The detached
  // coroutine works on this object's acceptor and counter, and advances only while the test runs
  // `contexte`.
  MembreAbsent(asio::io_context& contexte, Identite identite, bool signe, std::function<void()> pendant)
      : accepteur_(contexte, tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    asio::co_spawn(contexte, servir(std::move(identite), signe, std::move(pendant)), asio::detached);
  }
  std::string adresse() const { return "127.0.0.1:" + std::to_string(accepteur_.local_endpoint().port()); }
  int demandes = 0;

 private:
  asio::awaitable<void> servir(Identite m, bool signe, std::function<void()> pendant) {
    while (true) {
      auto socket = co_await accepteur_.async_accept(asio::use_awaitable);
      asio::streambuf tampon;
      // `n` counts up to and including the blank line that ends the headers. The buffer may
      // already hold more than that, so only the first `n` bytes are kept.
      const auto n = co_await asio::async_read_until(socket, tampon, "\r\n\r\n", asio::use_awaitable);
      const std::string tete(asio::buffers_begin(tampon.data()), asio::buffers_begin(tampon.data()) + n);
      ++demandes;
      // Called synchronously before anything is written back, so the caller's request is still
      // unanswered when the other round's news lands.
      pendant();
      const auto debut = tete.find(fmt::format("{}: ", H_DEFI));
      // Skips the header name and the two characters of ": ", then takes at most 32 characters.
      // Without the header the challenge is empty, and the signature then covers an empty one.
      const auto defi = debut == std::string::npos ? "" : tete.substr(debut + H_DEFI.size() + 2, 32);
      const Json corps = {{"groupe", m.groupe},
                          {"membre", m.id},
                          {"cle", m.cle},
                          {"signature", signature_membre(m.prive, texte_presentation(m.groupe, m.id, defi))}};
      const auto texte = signe ? corps.dump() : std::string();
      const auto reponse = fmt::format(
          "HTTP/1.1 {}\r\nContent-Type: application/json\r\nContent-Length: {}\r\nConnection: "
          "close\r\n\r\n{}",
          signe ? "200 OK" : "503 Service Unavailable", texte.size(), texte);
      co_await asio::async_write(socket, asio::buffer(reponse), asio::use_awaitable);
    }
  }

  tcp::acceptor accepteur_;
};

TEST(GroupeAdresses, MembreDonneALEntreeJointSeulementEnRepondant) {
  struct Cas {
    const char* nom;
    bool repond;
  };
  for (const auto& cas : {Cas{"répond signé", true}, Cas{"autre chose répond", false}}) {
    SCOPED_TRACE(cas.nom);
    Acces acces;
    Groupe g(acces);
    // The loop is set by hand and its context is run from this thread, so the news and the round
    // interleave in a fixed way.
    g.boucle = std::make_shared<BoucleServeur>();
    auto& contexte = g.boucle->contexte();
    g.id = "aaaaaaaaaaaa";
    const std::string id_a = "a00000000000", id_b = "b00000000000";
    const auto [prive_a, public_a] = nouvelle_identite();
    // A starts with no address, so one found on it at the end was gained during the round.
    Membre a(id_a, "PC-A", "");
    a.cle = public_a;
    Membre b(id_b, "PC-B", "127.0.0.1:9");
    b.cle = nouvelle_identite().second;
    b.etat = std::string(EN_LIGNE);
    g.membres = {a, b};
    // B's answer to a poll of the other round, listing A where B reaches it.
    const Json de_b = {
        {"membre", {{"id", id_b}, {"nom", "PC-B"}}},
        {"membres", Json::array({{{"id", id_a}, {"nom", "PC-A"}, {"adresse", "127.0.0.1:7"}}})}};
    MembreAbsent absent(contexte, {g.id, id_a, prive_a, public_a}, cas.repond,
                        [&] { g._resultat_sondage(id_b, de_b, g.horloge(), g.horloge()); });
    // Set only now because the port is known once the acceptor is bound.
    g.adresses_proposees_[id_a] = absent.adresse();

    bool fini = false;
    asio::co_spawn(
        contexte,
        [&]() -> asio::awaitable<void> {
          co_await g._tour();
          fini = true;
        },
        asio::detached);
    // Each pass runs at most one handler or waits 100 ms, then rechecks `fini`. A round that never
    // ends fails the assertion below after about 60 s instead of hanging.
    const auto limite = std::chrono::steady_clock::now() + 60s;
    while (!fini && std::chrono::steady_clock::now() < limite) contexte.run_one_for(100ms);
    g.boucle->fermer();

    ASSERT_TRUE(fini);
    // Exactly one request also means the second-hand news was delivered exactly once, in both
    // cases.
    EXPECT_EQ(absent.demandes, 1);
    if (cas.repond) {
      EXPECT_EQ(g.membres[0].adresse, absent.adresse());
      EXPECT_FALSE(g.adresses_proposees_.contains(id_a));
    } else {
      EXPECT_EQ(g.membres[0].adresse, "");
      EXPECT_EQ(g.adresses_proposees_.at(id_a), absent.adresse());
    }
  }
}

}  // namespace
}  // namespace qw::groupe
