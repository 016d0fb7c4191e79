/*
 * Builds the HTTP/1.1 request of a DemandeHttp and writes it whole to a member's stream; no
 * timeout is set here and the reply is not read.
 */
#include "groupe/reseau/client_http_envoi.h"

#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

namespace qw::groupe {

namespace beast = boost::beast;
namespace http = beast::http;

namespace {

http::request<http::string_body> requete_de(DemandeHttp& demande, bool garder) {
  http::request<http::string_body> requete(http::string_to_verb(qw::http::to_string(demande.methode)),
                                           demande.cible, 11);
  requete.set(http::field::host, demande.adresse);
  // set replaces a field of the same name: a Host among `entetes` overrides the address.
  for (const auto& [nom, valeur] : demande.entetes) requete.set(nom, valeur);
  if (demande.corps) {
    requete.set(http::field::content_type, "application/json");
    requete.body() = *demande.corps;  // kept: a stale kept-alive connection sends it again
  }
  requete.keep_alive(garder);
  // Comes after the body, whose size gives Content-Length.
  requete.prepare_payload();
  return requete;
}

}  // namespace

asio::awaitable<void> envoyer_demande(beast::tcp_stream& flux, DemandeHttp& demande, bool garder) {
  // Held in the coroutine's frame, since async_write only refers to it until the write ends.
  auto requete = requete_de(demande, garder);
  co_await http::async_write(flux, requete, asio::use_awaitable);
}

}  // namespace qw::groupe
