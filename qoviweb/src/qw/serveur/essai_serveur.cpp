// The tests' client, compiled once: the tests that use it see no transport type.
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <optional>

#include "serveur/essai_flux.h"
#include "sessions.h"

namespace qw::essai {
namespace {

namespace bhttp = beast::http;

}  // namespace

// make_address parses numeric addresses only and throws on a host name.
tcp::endpoint point(const std::string& hote, int port) {
  return {boost::asio::ip::make_address(hote), static_cast<unsigned short>(port)};
}

std::string ReponseHttp::entete(const std::string& nom) const {
  // Names are compared without regard to case, as HTTP requires.
  for (const auto& [n, v] : entetes)
    if (http::iequals(n, nom)) return v;
  return "";
}

ReponseHttp requete_http(int port, http::verb methode, const std::string& cible, const std::string& corps,
                         const std::string& cookie) {
  boost::asio::io_context contexte;
  beast::tcp_stream flux(contexte);
  flux.connect(point("127.0.0.1", port));
  // The server's verb type and Beast's are distinct, so the method is converted through its name.
  // 11 stands for HTTP/1.1.
  bhttp::request<bhttp::string_body> demande(bhttp::string_to_verb(http::to_string(methode)), cible, 11);
  demande.set(bhttp::field::host, "127.0.0.1:" + std::to_string(port));
  if (!cookie.empty()) demande.set(bhttp::field::cookie, std::string(COOKIE) + "=" + cookie);
  // The body is sent for POST only; with another method corps is ignored. prepare_payload must
  // follow the assignment of the body, since it derives Content-Length from it.
  if (methode == http::verb::post) {
    demande.set(bhttp::field::content_type, "application/json");
    demande.body() = corps;
    demande.prepare_payload();
  }
  bhttp::write(flux, demande);
  beast::flat_buffer tampon;
  bhttp::response<bhttp::string_body> reponse;
  bhttp::read(flux, tampon, reponse);
  // The server may have closed first, and a failed shutdown does not matter once the answer is
  // read.
  beast::error_code ignore;
  flux.socket().shutdown(tcp::socket::shutdown_both, ignore);
  ReponseHttp r{static_cast<int>(reponse.result_int()), {}, reponse.body()};
  for (const auto& champ : reponse) r.entetes.emplace_back(champ.name_string(), champ.value());
  return r;
}

// Unlike requete_http, it connects to the address given instead of loopback, and sends that
// address as Host.
int statut_get(const std::string& hote, int port, const std::string& cible) {
  boost::asio::io_context contexte;
  beast::tcp_stream flux(contexte);
  flux.connect(point(hote, port));
  bhttp::request<bhttp::string_body> demande(bhttp::verb::get, cible, 11);
  demande.set(bhttp::field::host, hote);
  bhttp::write(flux, demande);
  beast::flat_buffer tampon;
  bhttp::response<bhttp::string_body> reponse;
  bhttp::read(flux, tampon, reponse);
  return static_cast<int>(reponse.result_int());
}

// The order of the members matters: the stream is built on contexte and must be destroyed before
// it. The buffer stays with the connection because a read may take in bytes beyond the answer.
struct ConnexionOuverte::Flux {
  boost::asio::io_context contexte;
  beast::tcp_stream flux{contexte};
  beast::flat_buffer tampon;
};

ConnexionOuverte::ConnexionOuverte(int port) : flux_(std::make_unique<Flux>()) {
  flux_->flux.connect(point("127.0.0.1", port));
  bhttp::request<bhttp::string_body> demande(bhttp::verb::get, "/ping", 11);
  demande.set(bhttp::field::host, "127.0.0.1:" + std::to_string(port));
  demande.keep_alive(true);
  bhttp::write(flux_->flux, demande);
  bhttp::response<bhttp::string_body> reponse;
  // The socket is left open after this, unlike in requete_http, so that lire can watch what the
  // server does with it.
  bhttp::read(flux_->flux, flux_->tampon, reponse);
  statut = reponse.result_int();
}

ConnexionOuverte::~ConnexionOuverte() = default;

boost::system::error_code ConnexionOuverte::lire() {
  // A local is enough for the pending read, since the helper does not return before the handler
  // has run.
  char octet;
  auto& socket = flux_->flux.socket();
  return lire_au_plus_cinq_secondes(flux_->contexte, socket, [&](auto fin) {
    socket.async_read_some(boost::asio::buffer(&octet, 1),
                           [fin](boost::system::error_code e, std::size_t) { fin(e); });
  });
}

int port_libre() {
  boost::asio::io_context contexte;
  // Port 0 lets the system choose. The acceptor closes on return, so the port is free again but
  // not reserved.
  tcp::acceptor a(contexte, {tcp::v4(), 0});
  return a.local_endpoint().port();
}

boost::system::error_code lire_au_plus_cinq_secondes(
    boost::asio::io_context& contexte, tcp::socket& socket,
    const std::function<void(std::function<void(boost::system::error_code)>)>& lancer) {
  std::optional<boost::system::error_code> resultat;
  lancer([&](boost::system::error_code e) { resultat = e; });
  // A context that has run out of work stays stopped, and run_for would then return at once on the
  // second read of a connection.
  contexte.restart();
  contexte.run_for(std::chrono::seconds(5));
  if (resultat) return *resultat;
  boost::system::error_code ignore;
  // The cancelled read still has to deliver its handler, which writes to resultat and may refer to
  // the caller's buffer. Running the context to its end does this while both still exist.
  socket.cancel(ignore);
  contexte.restart();
  contexte.run();
  return boost::asio::error::timed_out;
}

}  // namespace qw::essai
