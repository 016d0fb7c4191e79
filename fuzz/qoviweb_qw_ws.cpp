// What a device page sends over its WebSocket, as raw bytes after the upgrade: over a real loopback
// connection, the listener's steps for an upgrade (`refus_hote`, the application's `refus_ws`, the
// handshake `accepter_ws`) and then the application's "/ws" channel read it, on the demo event. It
// ends once the page has gone, whatever the frames (never a crash, a hang or a message held past
// its cap), leaving the registry of open pages empty.
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "commun/application_demo.h"
#include "serveur/api/pages_ws.h"
#include "serveur/http/ecoute.h"
#include "serveur/http/connexion.h"
#include "serveur/http/transport.h"

using namespace qw;
namespace beast = boost::beast;
namespace bhttp = beast::http;
using asio::ip::tcp;

namespace {

bhttp::request<bhttp::string_body> montee() {
  bhttp::request<bhttp::string_body> r{bhttp::verb::get, "/ws", 11};
  r.set(bhttp::field::host, "127.0.0.1");
  r.set(bhttp::field::upgrade, "websocket");
  r.set(bhttp::field::connection, "Upgrade");
  r.set(bhttp::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
  r.set(bhttp::field::sec_websocket_version, "13");
  return r;
}

// The page reads the upgrade's answer, sends its bytes and goes: the server's last writes then fail at
// once instead of waiting for a close handshake that will not come. It goes first, so its side of
// each connection waits out TIME_WAIT: pages come from many loopback addresses, or a long run would
// use up the ports of one. Every step is asynchronous: the fuzzer's alarm interrupts blocking calls.
asio::awaitable<void> page(tcp::endpoint serveur, std::string_view octets) {
  static unsigned n = 0;
  tcp::socket s(co_await asio::this_coro::executor,
                tcp::endpoint(asio::ip::address_v4(0x7f000002u + n++ % 250), 0));
  co_await s.async_connect(serveur, asio::use_awaitable);
  asio::streambuf reponse;
  co_await asio::async_read_until(s, reponse, "\r\n\r\n", asio::use_awaitable);
  co_await asio::async_write(s, asio::buffer(octets), asio::use_awaitable);
  s.close();
}

// The upgrade as the listener takes it: accepted, then the "/ws" channel until the page has gone.
asio::awaitable<void> serveur(tcp::acceptor& ecoute, Application& application) {
  beast::tcp_stream flux(co_await ecoute.async_accept(asio::use_awaitable));
  auto brute = montee();
  const auto distant = flux.socket().remote_endpoint();
  Requete requete = requete_recue(brute, distant.address().to_string());
  if (refus_hote(requete, flux.socket().local_endpoint().address()) || !application.est_websocket(requete) ||
      application.refus_ws(requete))
    std::abort();
  auto lecteur = co_await accepter_ws(std::move(flux), brute, requete.client, application.pages());
  co_await application.ws_pages(requete, std::move(lecteur));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (256u << 10)) return 0;  // what the connection buffers hold before the server reads
  static fuzz::ApplicationDemo demo;
  auto& contexte = demo.boucle->contexte();
  static tcp::acceptor ecoute{contexte, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
  int finis = 0;
  const auto fin = [&finis](std::exception_ptr e) {
    if (e) std::rethrow_exception(e);
    ++finis;
  };
  contexte.restart();
  asio::co_spawn(contexte, serveur(ecoute, demo.application), fin);
  asio::co_spawn(contexte, page(ecoute.local_endpoint(), {reinterpret_cast<const char*>(data), size}), fin);
  // Until both end: the stream's idle timer stays armed as long as the stream lives.
  while (finis < 2)
    if (contexte.run_one() == 0) std::abort();  // out of work, the reader still waiting
  if (!demo.application.pages().vide()) std::abort();
  contexte.restart();
  contexte.poll();
  return 0;
}
