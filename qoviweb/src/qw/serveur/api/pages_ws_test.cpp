// Device pages over WebSocket through the server: what a page may send.
#include "serveur/api/pages_ws.h"

#include <gtest/gtest.h>

#include "serveur/essai_serveur.h"

namespace qw {
namespace {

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

}  // namespace
}  // namespace qw
