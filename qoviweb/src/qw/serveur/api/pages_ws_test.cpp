// Device pages over WebSocket: what a page may send, and a page that stops reading.
#include "serveur/api/pages_ws.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "serveur/essai_transport.h"
#include "serveur/http/transport.h"
#include "sessions.h"

namespace qw {
namespace {

using essai::tcp;

class PagesWsServeur : public essai::ServeurEssai {};

// A page only listens: a message past the size limit, or a flood, ends its connection, and the
// server goes on.
TEST_F(PagesWsServeur, MessagesTropGrosOuTropNombreuxFermentLaPage) {
  demarrer(true);
  struct Cas {
    const char* nom;
    std::string message;
    int fois;
    int code;
  };
  const Cas cas[] = {{"trop gros", std::string(WS_MESSAGE_MAX + 1, 'x'), 1, 1009},
                     {"trop nombreux", "ping", 60, 1008}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    essai::PageEssai page(port(), nouvel_id());
    for (int i = 0; i < c.fois; ++i) page.envoyer(c.message);
    EXPECT_EQ(page.fin().second, c.code);
  }
  EXPECT_EQ(get("/ping").statut, 200);
}

// Notices go out on the server's only loop: a page that stops reading is dropped once its queue is
// full instead of holding that loop, and so every writer's reply, behind it.
TEST(PagesWs, PageQuiNeLitPlusLacheeSansFaireAttendre) {
  boost::asio::io_context contexte;
  tcp::acceptor accepteur(contexte, {boost::asio::ip::make_address("127.0.0.1"), 0});
  std::promise<void> fini;
  std::thread appareil([point = accepteur.local_endpoint(), attente = fini.get_future()] {
    boost::asio::io_context c;
    essai::beast::websocket::stream<essai::beast::tcp_stream> ws(c);
    essai::beast::get_lowest_layer(ws).connect(point);
    ws.handshake("127.0.0.1", "/ws");
    attente.wait();  // connected, never reading
  });
  essai::beast::websocket::stream<essai::beast::tcp_stream> flux(accepteur.accept());
  flux.accept();
  Pages pages;
  pages.ajouter(std::make_shared<PageWs>(std::move(flux), nouvel_id(), pages));

  const json gros = {{"texte", std::string(64 * 1024, 'x')}};
  for (int i = 0; i < 1000 && !pages.vide(); ++i) {
    pages.diffuser(gros);
    contexte.poll();  // the writes go as far as the socket takes them
  }
  EXPECT_TRUE(pages.vide());
  fini.set_value();
  appareil.join();
}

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
