// A device page's WebSocket, the upgrade request included: the input's bytes up to the first blank line
// are the upgrade as the listener reads it (its limits), the rest what the page sends once upgraded.
// Over a real loopback connection, the listener's steps for an upgrade (`refus_hote`, the application's
// `refus_ws`, the handshake `accepter_ws`) and then the application's "/ws" channel read it, on the demo
// event. An upgrade is accepted only as GET "/ws" asking for WebSocket version 13 with a key, a Host
// naming this server and an Origin, if any, of this server (each read again here without the server's
// parsers); it ends once the page has gone, whatever the frames (never a crash, a hang or a message held
// past its cap), leaving the registry of open pages empty.
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "commun/application_demo.h"
#include "commun/exiger.h"
#include "commun/hote_independant.h"
#include "groupe/reseau/adresses_locales.h"
#include "serveur/api/pages_ws.h"
#include "serveur/http/ecoute.h"
#include "serveur/http/connexion.h"
#include "serveur/http/transport.h"

using namespace qw;
namespace beast = boost::beast;
namespace bhttp = beast::http;
using asio::ip::tcp;

namespace {

using Montee = bhttp::request<bhttp::string_body>;

bool jeton_ou_separateur(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$%&'*+-.^_`|~, \t").find(c) != std::string_view::npos;
}

// A comma-separated header of the upgrade lists `jeton`, in any case. A list holding other characters
// than tokens', or an element of two words, is malformed: whatever the WebSocket layer makes of it, it
// gives no verdict.
bool liste(const Montee& montee, bhttp::field champ, std::string_view jeton) {
  const auto [debut, fin] = montee.equal_range(champ);
  for (auto ligne = debut; ligne != fin; ++ligne) {
    std::string_view reste = ligne->value();
    if (!std::all_of(reste.begin(), reste.end(), jeton_ou_separateur)) return true;
    while (!reste.empty()) {
      const auto virgule = reste.find(',');
      std::string_view element = reste.substr(0, virgule);
      while (!element.empty() && (element.front() == ' ' || element.front() == '\t'))
        element.remove_prefix(1);
      while (!element.empty() && (element.back() == ' ' || element.back() == '\t')) element.remove_suffix(1);
      if (element.find_first_of(" \t") != std::string_view::npos) return true;
      if (fuzz::en_minuscules(element) == jeton) return true;
      reste = virgule == std::string_view::npos ? std::string_view() : reste.substr(virgule + 1);
    }
  }
  return false;
}

// What the server may upgrade: checked on each upgrade it accepts.
void montee_valable(const Montee& montee, const std::string& locale) {
  static const std::vector<std::string> interfaces = groupe::adresses_locales();
  const std::string_view cible = montee.target();
  fuzz::exiger(montee.method() == bhttp::verb::get && cible.substr(0, cible.find('?')) == "/ws");
  fuzz::exiger(liste(montee, bhttp::field::upgrade, "websocket") &&
               liste(montee, bhttp::field::connection, "upgrade"));
  // The key's form is the client's affair: the answer only hashes it.
  fuzz::exiger(montee[bhttp::field::sec_websocket_version] == "13" &&
               montee.find(bhttp::field::sec_websocket_key) != montee.end());
  const auto hote = montee.find(bhttp::field::host);
  fuzz::exiger(hote != montee.end());
  fuzz::exiger(fuzz::hote_de_ce_serveur(hote->value(), locale, interfaces) != fuzz::Verdict::non);
  const auto origine = montee.find(bhttp::field::origin);
  fuzz::exiger(origine == montee.end() ||
               fuzz::origine_du_serveur(origine->value(), hote->value()) != fuzz::Verdict::non);
}

// The page reads the upgrade's answer, sends its bytes once upgraded and goes: the server's last writes
// then fail at once instead of waiting for a close handshake that will not come. It goes first, so its side
// of each connection waits out TIME_WAIT: pages come from many loopback addresses, or a long run would use up
// the ports of one. Every step is asynchronous: the fuzzer's alarm interrupts blocking calls.
asio::awaitable<void> page(tcp::endpoint serveur, std::string_view octets) {
  static unsigned n = 0;
  tcp::socket s(co_await asio::this_coro::executor,
                tcp::endpoint(asio::ip::address_v4(0x7f000002u + n++ % 250), 0));
  co_await s.async_connect(serveur, asio::use_awaitable);
  asio::streambuf reponse;
  boost::system::error_code ec;
  co_await asio::async_read_until(s, reponse, "\r\n\r\n", asio::redirect_error(asio::use_awaitable, ec));
  const std::string_view lu(static_cast<const char*>(reponse.data().data()), reponse.size());
  if (!ec && lu.starts_with("HTTP/1.1 101 "))
    co_await asio::async_write(s, asio::buffer(octets), asio::redirect_error(asio::use_awaitable, ec));
  s.close();
}

// The upgrade as the listener takes it: refused (the connection closed), or accepted and then the "/ws"
// channel until the page has gone.
asio::awaitable<void> serveur(tcp::acceptor& ecoute, Application& application, Montee brute) {
  beast::tcp_stream flux(co_await ecoute.async_accept(asio::use_awaitable));
  const Montee telle_quelle = brute;
  const auto distant = flux.socket().remote_endpoint();
  const auto locale = flux.socket().local_endpoint().address();
  Requete requete = requete_recue(brute, distant.address().to_string());
  if (refus_hote(requete, locale) || !application.est_websocket(requete) || application.refus_ws(requete))
    co_return;
  std::shared_ptr<PageWs> lecteur;
  try {
    lecteur = co_await accepter_ws(std::move(flux), brute, requete.client, application.pages());
  } catch (const boost::system::system_error&) {
    co_return;  // the handshake's own refusal, answered by the WebSocket layer
  }
  montee_valable(telle_quelle, locale.to_string());
  co_await application.ws_pages(requete, std::move(lecteur));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (256u << 10)) return 0;  // what the connection buffers hold before the server reads
  static fuzz::ApplicationDemo demo;
  auto& contexte = demo.boucle->contexte();
  static tcp::acceptor ecoute{contexte, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
  const std::string_view octets(reinterpret_cast<const char*>(data), size);
  const auto fin_tete = octets.find("\r\n\r\n");
  if (fin_tete == std::string_view::npos) return 0;
  auto brute = fuzz::requete_lue(octets.substr(0, fin_tete + 4));
  if (!brute) return 0;
  int finis = 0;
  const auto fin = [&finis](std::exception_ptr e) {
    if (e) std::rethrow_exception(e);
    ++finis;
  };
  contexte.restart();
  asio::co_spawn(contexte, serveur(ecoute, demo.application, std::move(*brute)), fin);
  asio::co_spawn(contexte, page(ecoute.local_endpoint(), octets.substr(fin_tete + 4)), fin);
  // Until both end: the stream's idle timer stays armed as long as the stream lives.
  while (finis < 2)
    if (contexte.run_one() == 0) std::abort();  // out of work, the reader still waiting
  if (!demo.application.pages().vide()) std::abort();
  contexte.restart();
  contexte.poll();
  return 0;
}
