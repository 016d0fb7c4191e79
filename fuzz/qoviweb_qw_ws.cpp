// What a device page sends over its WebSocket, as raw bytes after the upgrade: the server's page
// reader takes it over a real loopback connection, with the options of the "/ws" route, and ends
// once the page has gone, whatever the frames (never a crash, a hang or a message held past
// its cap), leaving the registry of open pages empty.
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "serveur/api/pages_ws.h"

using namespace qw;
namespace ws = beast::websocket;
namespace http = beast::http;
using asio::ip::tcp;

namespace {

struct Boucle {
  asio::io_context contexte;
  tcp::acceptor ecoute{contexte, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
};

// The page goes first, so its side of each connection waits out TIME_WAIT: the pages come from many
// loopback addresses, the next one taken when the machine has no port left to connect from.
tcp::socket connecter(Boucle& b) {
  static unsigned n = 0;
  for (int essai = 0; essai < 250; ++essai) {
    try {
      tcp::socket page(b.contexte, tcp::endpoint(asio::ip::address_v4(0x7f000002u + n++ % 250), 0));
      page.connect(b.ecoute.local_endpoint());
      return page;
    } catch (const boost::system::system_error& e) {
      std::fprintf(stderr, "connexion de la page : %s\n", e.what());
    }
  }
  std::abort();
}

http::request<http::string_body> montee() {
  http::request<http::string_body> r{http::verb::get, "/ws", 11};
  r.set(http::field::host, "127.0.0.1");
  r.set(http::field::upgrade, "websocket");
  r.set(http::field::connection, "Upgrade");
  r.set(http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
  r.set(http::field::sec_websocket_version, "13");
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (256u << 10)) return 0;  // what the connection buffers hold before the server reads
  static Boucle b;
  tcp::socket page = connecter(b);
  ws::stream<beast::tcp_stream> serveur(b.ecoute.accept());
  auto delais = ws::stream_base::timeout::suggested(beast::role_type::server);
  delais.idle_timeout = std::chrono::seconds(60);
  delais.keep_alive_pings = true;
  serveur.set_option(delais);
  serveur.accept(montee());

  // The page reads the upgrade's answer, sends its bytes and goes: the server's last writes then fail
  // at once instead of waiting for a close handshake that will not come.
  asio::streambuf reponse;
  asio::read_until(page, reponse, "\r\n\r\n");
  asio::write(page, asio::buffer(data, size));
  page.close();

  Pages pages;
  auto lecteur = std::make_shared<PageWs>(std::move(serveur), "client", pages);
  pages.ajouter(lecteur);
  bool fini = false;
  b.contexte.restart();
  asio::co_spawn(b.contexte, lecteur->lire(), [&fini](std::exception_ptr e) {
    if (e) std::rethrow_exception(e);
    fini = true;
  });
  // Until the reader ends: the stream's idle timer stays armed as long as the stream lives.
  while (!fini)
    if (b.contexte.run_one() == 0) std::abort();  // out of work, the reader still waiting
  if (!pages.vide()) std::abort();
  lecteur.reset();
  b.contexte.restart();
  b.contexte.poll();
  return 0;
}
