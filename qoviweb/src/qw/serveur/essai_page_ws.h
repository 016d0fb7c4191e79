// The stream behind the tests' WebSocket client (PageEssai), shared by the files that drive it: its
// handshake, reads and writes are each a heavy compile, so each has a file of its own.
#pragma once

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "serveur/essai_flux.h"

namespace qw::essai {

struct PageEssai::Flux {
  boost::asio::io_context contexte;
  beast::websocket::stream<beast::tcp_stream> ws{contexte};

  // The next message, or the error that ended the read (timed_out after five seconds).
  beast::error_code lire(beast::flat_buffer& tampon);
};

}  // namespace qw::essai
