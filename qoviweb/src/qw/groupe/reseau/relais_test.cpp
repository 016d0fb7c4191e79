// The players of the other members: a member whose reply is not what a member sends, or is not signed
// by it, is listed as absent, and the players of the others still come.
#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/buffers_iterator.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <fmt/format.h>

#include "groupe/groupe.h"
#include "groupe/reseau/signature.h"

namespace qw::groupe {
namespace {

using asio::ip::tcp;
using namespace std::chrono_literals;

// A member on loopback that answers every request with the same JSON body, signed with `cle_privee`
// for that request as member `id` of group `groupe` answering `demandeur` (unsigned without a key).
class FauxMembre {
 public:
  struct Signataire {
    std::string cle_privee, groupe, id, demandeur;
  };
  FauxMembre(asio::io_context& contexte, std::string corps, Signataire signataire)
      : accepteur_(contexte, tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    asio::co_spawn(contexte, servir(std::move(corps), std::move(signataire)), asio::detached);
  }
  std::string adresse() const { return "127.0.0.1:" + std::to_string(accepteur_.local_endpoint().port()); }

 private:
  asio::awaitable<void> servir(std::string corps, Signataire s) {
    while (true) {
      auto socket = co_await accepteur_.async_accept(asio::use_awaitable);
      asio::streambuf tampon;
      const auto n = co_await asio::async_read_until(socket, tampon, "\r\n\r\n", asio::use_awaitable);
      const std::string tete(asio::buffers_begin(tampon.data()), asio::buffers_begin(tampon.data()) + n);
      const auto debut = tete.find("X-Qoviweb-Nonce: ");
      const auto nonce = debut == std::string::npos ? "" : tete.substr(debut + 17, 32);
      const auto signature =
          s.cle_privee.empty() ? std::string()
                               : "X-Qoviweb-Signature-Membre: " +
                                     signature_membre(s.cle_privee, texte_reponse(s.groupe, s.id, s.demandeur,
                                                                                  nonce, 200, corps)) +
                                     "\r\n";
      const auto reponse = fmt::format(
          "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: {}\r\n{}Connection: "
          "close\r\n\r\n{}",
          corps.size(), signature, corps);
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
  const std::string bon = R"({"data": [{"trn": "B1", "nom": "Dupont"}]})";
  const Cas cas[] = {{"Bon", "B1", bon},
                     {"Tableau", "C1", "[1, 2]"},
                     {"Lignes", "D1", R"({"data": [1]})"},
                     {"Texte", "E1", "pas du json"},
                     {"Sans signature", "F1", R"({"data": [{"trn": "F1", "nom": "Faux"}]})"}};
  std::vector<std::unique_ptr<FauxMembre>> faux;
  for (std::size_t i = 0; i < std::size(cas); ++i) {
    const auto id_membre = fmt::format("b0000000000{}", i);
    const auto [prive, public_] = nouvelle_identite();
    const bool signe = std::string(cas[i].nom) != "Sans signature";
    faux.push_back(std::make_unique<FauxMembre>(
        contexte, cas[i].corps, FauxMembre::Signataire{signe ? prive : "", g.id, id_membre, g.moi.id}));
    Membre m(id_membre, cas[i].nom, faux.back()->adresse());
    m.cle = public_;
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
  EXPECT_EQ(lus->second, (std::vector<std::string>{"Tableau", "Lignes", "Texte", "Sans signature"}));
}

}  // namespace
}  // namespace qw::groupe
