/*
 * Sends a reply as a file or as an in-memory body, compressed when asked; a failed write throws to
 * the caller.
 */
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http/write.hpp>

#include "serveur/http/cache_reponse.h"
#include "serveur/http/connexion.h"
#include "serveur/http/replis_figes.h"

namespace qw {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;

asio::awaitable<void> envoyer(beast::tcp_stream& flux, Reponse&& reponse, bool garder, unsigned version) {
  if (reponse.fichier) {
    if (co_await envoyer_fichier(flux, reponse, garder, version)) co_return;
    // Nothing has been written yet when the file cannot be opened, so a 404 can still replace the
    // reply.
    reponse = reponse_texte(http::status::not_found, "Not Found");
  }
  bhttp::response<bhttp::string_body> sortie;
  sortie.version(version);
  if (reponse.gzip) {
    // The shared gzip form is empty for bodies under `COMPRESSION_MIN`; those are compressed here.
    reponse.corps = reponse.fige && !reponse.fige->gzip.empty() ? reponse.fige->gzip : gzip(reponse.corps);
    reponse.poser("Content-Encoding", "gzip");
    reponse.poser("Vary", "Accept-Encoding");
  }
  entetes(sortie, reponse, garder);
  // prepare_payload() throws on a 304 that has a body.
  if (reponse.statut != http::status::not_modified) sortie.body() = std::move(reponse.corps);
  sortie.prepare_payload();
  co_await bhttp::async_write(flux, sortie, asio::use_awaitable);
}

}  // namespace qw
