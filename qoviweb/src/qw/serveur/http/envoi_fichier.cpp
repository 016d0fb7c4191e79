/*
 * Streams a file from disk as the reply body, so that it is never held whole in memory.
 */
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http/file_body.hpp>
#include <boost/beast/http/write.hpp>

#include "serveur/http/connexion.h"

namespace qw {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;

asio::awaitable<bool> envoyer_fichier(beast::tcp_stream& flux, const Reponse& reponse, bool garder,
                                      unsigned version) {
  bhttp::file_body::value_type fichier;
  beast::error_code ec;
  fichier.open(reponse.fichier->c_str(), beast::file_mode::scan, ec);
  // False means that nothing was sent and `envoyer` may still answer otherwise; once writing has
  // begun, a failure throws instead.
  if (ec) co_return false;
  bhttp::response<bhttp::file_body> sortie;
  sortie.version(version);
  sortie.body() = std::move(fichier);
  entetes(sortie, reponse, garder);
  // Content-Length comes from the size of the opened file.
  sortie.prepare_payload();
  co_await bhttp::async_write(flux, sortie, asio::use_awaitable);
  co_return true;
}

}  // namespace qw
