// A page's socket on its own, over a real connection, with a page that floods then goes.
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "serveur/api/pages_ws.h"
#include "serveur/essai_flux.h"
#include "serveur/http/transport.h"
#include "sessions.h"

namespace qw {
namespace {

using essai::tcp;

// A page that floods, sends a faulty frame while its close is under way, then goes: its
// reader still ends, so the page leaves the registry instead of holding its connection for good.
TEST(PagesWs, PageQuiInondePuisDisparaitRetiree) {
  boost::asio::io_context contexte;
  tcp::acceptor accepteur(contexte, {boost::asio::ip::make_address("127.0.0.1"), 0});
  std::thread appareil([point = accepteur.local_endpoint()] {
    boost::asio::io_context c;
    tcp::socket s(c);
    s.connect(point);
    boost::asio::write(s, boost::asio::buffer(std::string(
                              "GET /ws HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                              "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                              "Sec-WebSocket-Version: 13\r\n\r\n")));
    boost::asio::streambuf reponse;
    boost::asio::read_until(s, reponse, "\r\n\r\n");
    // Masked one-byte text frames, past the rate allowed, then one with a reserved bit set.
    std::string octets;
    for (int i = 0; i < 21; ++i) octets += std::string("\x81\x81\0\0\0\0x", 7);
    octets += std::string("\xc1\x81\0\0\0\0x", 7);
    boost::asio::write(s, boost::asio::buffer(octets));
    s.close();
  });
  essai::beast::websocket::stream<essai::beast::tcp_stream> flux(accepteur.accept());
  // The options of the "/ws" route.
  auto delais = essai::beast::websocket::stream_base::timeout::suggested(essai::beast::role_type::server);
  delais.idle_timeout = std::chrono::seconds(60);
  delais.keep_alive_pings = true;
  flux.set_option(delais);
  flux.accept();
  appareil.join();
  Pages pages;
  auto page = std::make_shared<PageWs>(std::move(flux), nouvel_id(), pages);
  pages.ajouter(page);
  bool fini = false;
  boost::asio::co_spawn(contexte, page->lire(), [&fini](std::exception_ptr) { fini = true; });
  contexte.run_for(std::chrono::seconds(5));
  EXPECT_TRUE(fini);
  EXPECT_TRUE(pages.vide());
}

}  // namespace
}  // namespace qw
