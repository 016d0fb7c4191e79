// A page's socket on its own, over a real connection, with a page that stops reading.
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "serveur/api/pages_ws.h"
#include "serveur/essai_flux.h"
#include "serveur/http/transport.h"
#include "sessions.h"

namespace qw {
namespace {

using essai::tcp;

// Notices go out on the server's only loop: a page that stops reading is dropped once its queue is
// full instead of holding that loop, and so every writer's reply, behind it.
TEST(PagesWs, PageQuiNeLitPlusLacheeSansFaireAttendre) {
  boost::asio::io_context contexte;
  tcp::acceptor accepteur(contexte, {boost::asio::ip::make_address("127.0.0.1"), 0});
  std::promise<void> fini;
  std::thread appareil([port = accepteur.local_endpoint().port(), attente = fini.get_future()] {
    essai::PageEssai page(port, nouvel_id());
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

}  // namespace
}  // namespace qw
