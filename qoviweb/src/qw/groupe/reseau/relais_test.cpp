// The players of the other members: a member whose reply is not what a member sends is listed as
// absent, and the players of the others still come.
#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <fmt/format.h>

#include "groupe/groupe.h"

namespace qw::groupe {
namespace {

using asio::ip::tcp;
using namespace std::chrono_literals;

// A member on loopback that answers every request with the same JSON body.
class FauxMembre {
 public:
  FauxMembre(asio::io_context& contexte, std::string corps)
      : accepteur_(contexte, tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    asio::co_spawn(contexte, servir(std::move(corps)), asio::detached);
  }
  std::string adresse() const { return "127.0.0.1:" + std::to_string(accepteur_.local_endpoint().port()); }

 private:
  asio::awaitable<void> servir(std::string corps) {
    const auto reponse = fmt::format(
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: {}\r\nConnection: "
        "close\r\n\r\n{}",
        corps.size(), corps);
    while (true) {
      auto socket = co_await accepteur_.async_accept(asio::use_awaitable);
      asio::streambuf tampon;
      co_await asio::async_read_until(socket, tampon, "\r\n\r\n", asio::use_awaitable);
      co_await asio::async_write(socket, asio::buffer(reponse), asio::use_awaitable);
    }
  }

  tcp::acceptor accepteur_;
};

TEST(Relais, JoueursDUnMembreMalFormeAbsent) {
  Acces acces;
  Groupe g(acces);
  g.boucle = std::make_shared<BoucleServeur>();
  auto& contexte = g.boucle->contexte();
  g.id = "aaaaaaaaaaaa";
  struct Cas {
    const char* nom;
    const char* tag;
    std::string corps;
  };
  const Cas cas[] = {{"Bon", "B1", R"({"data": [{"trn": "B1", "nom": "Dupont"}]})"},
                     {"Tableau", "C1", "[1, 2]"},
                     {"Lignes", "D1", R"({"data": [1]})"},
                     {"Texte", "E1", "pas du json"}};
  std::vector<std::unique_ptr<FauxMembre>> faux;
  for (std::size_t i = 0; i < std::size(cas); ++i) {
    faux.push_back(std::make_unique<FauxMembre>(contexte, cas[i].corps));
    Membre m(fmt::format("b0000000000{}", i), cas[i].nom, faux.back()->adresse());
    m.etat = std::string(EN_LIGNE);
    m.tournois = Json::array({{{"tag", cas[i].tag}}});
    g.membres.push_back(std::move(m));
  }

  std::optional<Joueurs> lus;
  asio::co_spawn(
      contexte, [&]() -> asio::awaitable<void> { lus = co_await g.joueurs_distants(); }, asio::detached);
  const auto limite = std::chrono::steady_clock::now() + 20s;
  while (!lus && std::chrono::steady_clock::now() < limite) contexte.run_one_for(100ms);
  g.boucle->fermer();

  ASSERT_TRUE(lus);
  ASSERT_EQ(lus->first.size(), 1u);
  EXPECT_EQ(lus->first[0]["nom"], "Dupont");
  EXPECT_EQ(lus->second, (std::vector<std::string>{"Tableau", "Lignes", "Texte"}));
}

}  // namespace
}  // namespace qw::groupe
