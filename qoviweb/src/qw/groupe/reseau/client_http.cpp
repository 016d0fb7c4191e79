#include "groupe/reseau/client_http.h"

#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "groupe/membre.h"
#include "groupe/reseau/client_http_envoi.h"

namespace qw::groupe {

namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;

namespace {

using Horloge = std::chrono::steady_clock;

// A name lookup cannot be bounded by the stream's deadline: a timer cancels it instead.
asio::awaitable<tcp::resolver::results_type> resoudre(const std::string& hote, unsigned short port,
                                                      Horloge::time_point fin) {
  auto executeur = co_await asio::this_coro::executor;
  tcp::resolver resolveur(executeur);
  asio::steady_timer minuterie(executeur, fin);
  minuterie.async_wait([&resolveur](boost::system::error_code ec) {
    if (!ec) resolveur.cancel();
  });
  boost::system::error_code ec;
  auto points = co_await resolveur.async_resolve(hote, std::to_string(port),
                                                 asio::redirect_error(asio::use_awaitable, ec));
  minuterie.cancel();
  if (ec == asio::error::operation_aborted) throw ErreurReseau("délai dépassé", "délai dépassé");
  if (ec) throw ErreurReseau("adresse inconnue", ec.message());
  co_return points;
}

std::string genre_erreur(const boost::system::error_code& ec) {
  if (ec == beast::error::timeout) return "délai dépassé";
  if (ec == http::error::body_limit || ec == http::error::header_limit) return "réponse trop longue";
  if (ec == asio::error::connection_refused) return "connexion refusée";
  return ec.message();
}

}  // namespace

std::optional<std::pair<std::string, unsigned short>> decouper_adresse(std::string_view adresse) {
  if (!adresse_valide(adresse)) return std::nullopt;
  const auto deux_points = adresse.rfind(':');
  return std::pair{std::string(adresse.substr(0, deux_points)),
                   static_cast<unsigned short>(std::stoi(std::string(adresse.substr(deux_points + 1))))};
}

std::string entete_de(const Entetes& entetes, std::string_view nom) {
  for (const auto& [n, v] : entetes)
    if (n == nom) return v;
  return {};
}

namespace {

ReponseHttp reponse_de(http::response<http::string_body>& reponse) {
  // No compression is asked for: a compressed body would not be the one the member meant.
  if (reponse.count(http::field::content_encoding) &&
      !beast::iequals(reponse[http::field::content_encoding], "identity"))
    throw ErreurReseau("réponse illisible", "réponse compressée");
  ReponseHttp r;
  r.statut = reponse.result_int();
  r.type = std::string(reponse[http::field::content_type]);
  r.corps = std::move(reponse.body());
  r.signature_membre = std::string(reponse["X-Qoviweb-Signature-Membre"]);
  r.signature = std::string(reponse["X-Qoviweb-Signature"]);
  return r;
}

// One exchange; the stream's deadline bounds the connection, the send and the reply. Its arguments
// belong to the awaiting caller (g++ 12 mishandles some by-value coroutine parameters).
asio::awaitable<ReponseHttp> echange(const asio::any_io_executor& executeur, const std::string& hote,
                                     unsigned short port, DemandeHttp& demande, std::size_t limite) {
  const auto fin = Horloge::now() + demande.delai;
  beast::tcp_stream flux(executeur);
  boost::system::error_code ec;
  const auto ip = asio::ip::make_address_v4(hote, ec);
  flux.expires_at(fin);
  if (!ec) {
    co_await flux.async_connect(tcp::endpoint(ip, port), asio::use_awaitable);
  } else {
    const auto points = co_await resoudre(hote, port, fin);
    flux.expires_at(fin);
    co_await flux.async_connect(points, asio::use_awaitable);
  }
  co_await envoyer_demande(flux, demande);
  beast::flat_buffer tampon;
  http::response_parser<http::string_body> lecteur;
  lecteur.header_limit(16 * 1024);
  lecteur.body_limit(limite);
  co_await http::async_read(flux, tampon, lecteur, asio::use_awaitable);
  flux.socket().shutdown(tcp::socket::shutdown_both, ec);
  ReponseHttp r = reponse_de(lecteur.get());
  co_return r;
}

}  // namespace

DemandeHttp demande_http(qw::http::verb methode, std::string adresse, std::string cible, Entetes entetes,
                         std::optional<std::string> corps, std::chrono::milliseconds delai) {
  DemandeHttp d;
  d.methode = methode;
  d.adresse = std::move(adresse);
  d.cible = std::move(cible);
  d.entetes = std::move(entetes);
  d.corps = std::move(corps);
  d.delai = delai;
  return d;
}

asio::awaitable<ReponseHttp> ClientHttp::echanger(DemandeHttp demande) const {
  const auto cible = decouper_adresse(demande.adresse);
  if (!cible) throw ErreurReseau("adresse incorrecte", "adresse incorrecte : " + demande.adresse);
  std::optional<ReponseHttp> r;
  std::optional<ErreurReseau> erreur;
  try {
    r = co_await echange(executeur_, cible->first, cible->second, demande, limite_);
  } catch (const boost::system::system_error& e) {
    erreur.emplace(genre_erreur(e.code()), e.what());
  }
  if (erreur) throw *erreur;
  co_return std::move(*r);
}

}  // namespace qw::groupe
