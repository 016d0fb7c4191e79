// The messages of the tests' WebSocket client, read within five seconds, and written.
#include <boost/beast/core/buffers_to_string.hpp>
#include <nlohmann/json.hpp>

#include "serveur/essai_page_ws.h"

namespace qw::essai {

// Capturing by reference is sound because the helper returns only once the read has completed or
// been cancelled and its handler has run.
beast::error_code PageEssai::Flux::lire(beast::flat_buffer& tampon) {
  return lire_au_plus_cinq_secondes(contexte, beast::get_lowest_layer(ws).socket(), [&](auto fin) {
    ws.async_read(tampon, [fin](beast::error_code e, std::size_t) { fin(e); });
  });
}

nlohmann::json PageEssai::recevoir() {
  beast::flat_buffer tampon;
  // A time-out or a close is thrown, so the test fails with the real error and not with a parse
  // error on an empty buffer.
  if (const auto e = flux_->lire(tampon)) throw boost::system::system_error(e);
  return nlohmann::json::parse(beast::buffers_to_string(tampon.data()));
}

void PageEssai::envoyer(const std::string& texte) {
  beast::error_code e;
  flux_->ws.write(boost::asio::buffer(texte), e);
}

std::pair<boost::system::error_code, int> PageEssai::fin() {
  beast::flat_buffer tampon;
  const auto e = flux_->lire(tampon);
  // The code comes from the close frame received during the read, so it has to be taken after
  // lire.
  return {e, static_cast<int>(flux_->ws.reason().code)};
}

}  // namespace qw::essai
