// What a page sends: read and dropped, its rate bounded.
#include <algorithm>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <chrono>

#include "serveur/api/pages_ws.h"
#include "serveur/http/transport.h"

namespace qw {
namespace beast = boost::beast;

asio::awaitable<void> PageWs::lire() {
  using horloge = std::chrono::steady_clock;
  double jetons = 4 * WS_MESSAGES_PAR_SECONDE;
  auto dernier = horloge::now();
  beast::flat_buffer tampon;
  while (true) {
    beast::error_code ec;
    co_await flux_->ws.async_read(tampon, asio::redirect_error(asio::use_awaitable, ec));
    if (ec) break;
    tampon.consume(tampon.size());
    const auto maintenant = horloge::now();
    jetons = std::min(
        4 * WS_MESSAGES_PAR_SECONDE,
        jetons + WS_MESSAGES_PAR_SECONDE * std::chrono::duration<double>(maintenant - dernier).count());
    dernier = maintenant;
    if ((jetons -= 1) < 0) {
      // The close reads the page's answer itself: a read left pending beside it could wait for ever.
      fermer(WS_POLITIQUE, "trop de messages");
      break;
    }
  }
  pages_.retirer(this);
}

}  // namespace qw
