// The tests' WebSocket client: its opening and closing; reads and writes are in essai_page_ws_echanges.cpp.
#include "serveur/essai_page_ws.h"

#include "sessions.h"

namespace qw::essai {

PageEssai::PageEssai(int port, const std::string& cookie) : flux_(std::make_unique<Flux>()) {
  beast::get_lowest_layer(flux_->ws).socket().connect(point("127.0.0.1", port));
  flux_->ws.set_option(beast::websocket::stream_base::decorator([cookie](beast::websocket::request_type& r) {
    r.set(beast::http::field::cookie, std::string(COOKIE) + "=" + cookie);
  }));
  flux_->ws.handshake("127.0.0.1:" + std::to_string(port), "/ws");
}

PageEssai::~PageEssai() = default;

}  // namespace qw::essai
