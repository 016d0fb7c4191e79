// For the tests: a member on loopback answering every request alike, its answers signed as that member.
#pragma once

#include <boost/asio/buffers_iterator.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <fmt/format.h>
#include <string>
#include <vector>

#include "groupe/reseau/signature.h"

namespace qw::groupe {

namespace asio = boost::asio;

// The value of header `nom` in a request's head; empty without it.
inline std::string entete(const std::string& tete, const std::string& nom) {
  const auto debut = tete.find(nom + ": ");
  if (debut == std::string::npos) return {};
  const auto valeur = debut + nom.size() + 2;
  return tete.substr(valeur, tete.find("\r\n", valeur) - valeur);
}

// A member on loopback that answers every request with the same status and JSON body, signed with
// `cle_privee` for that request as member `id` of group `groupe` answering `demandeur` (unsigned without a
// key); it keeps the head of each request.
class FauxMembre {
 public:
  struct Signataire {
    std::string cle_privee, groupe, id, demandeur;
  };
  FauxMembre(asio::io_context& contexte, std::string corps, Signataire signataire, unsigned statut = 200)
      : accepteur_(contexte, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    asio::co_spawn(contexte, servir(std::move(corps), std::move(signataire), statut), asio::detached);
  }
  std::string adresse() const { return "127.0.0.1:" + std::to_string(accepteur_.local_endpoint().port()); }
  std::vector<std::string> tetes;

 private:
  asio::awaitable<void> servir(std::string corps, Signataire s, unsigned statut) {
    while (true) {
      auto socket = co_await accepteur_.async_accept(asio::use_awaitable);
      asio::streambuf tampon;
      const auto n = co_await asio::async_read_until(socket, tampon, "\r\n\r\n", asio::use_awaitable);
      const std::string tete(asio::buffers_begin(tampon.data()), asio::buffers_begin(tampon.data()) + n);
      tetes.push_back(tete);
      const auto nonce = entete(tete, "X-Qoviweb-Nonce");
      const auto signature =
          s.cle_privee.empty() ? std::string()
                               : "X-Qoviweb-Signature-Membre: " +
                                     signature_membre(s.cle_privee, texte_reponse(s.groupe, s.id, s.demandeur,
                                                                                  nonce, statut, corps)) +
                                     "\r\n";
      const auto reponse = fmt::format(
          "HTTP/1.1 {} R\r\nContent-Type: application/json\r\nContent-Length: {}\r\n{}Connection: "
          "close\r\n\r\n{}",
          statut, corps.size(), signature, corps);
      co_await asio::async_write(socket, asio::buffer(reponse), asio::use_awaitable);
    }
  }

  asio::ip::tcp::acceptor accepteur_;
};

}  // namespace qw::groupe
