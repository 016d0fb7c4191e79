// The server's requests and page sockets in the transport's own types, for the few files that speak
// HTTP and WebSocket themselves: the listener, the pages' writer and their tests.
#pragma once

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <string>
#include <utility>

#include "serveur/http/requete.h"

namespace qw {

// A request as read from the connection from `adresse`, in the handlers' types; its body is taken.
Requete requete_recue(boost::beast::http::request<boost::beast::http::string_body>& brute,
                      const std::string& adresse);

struct FluxWs {
  // Implicit: the socket of an accepted handshake is a page's socket.
  FluxWs(boost::beast::websocket::stream<boost::beast::tcp_stream> flux) : ws(std::move(flux)) {}
  boost::beast::websocket::stream<boost::beast::tcp_stream> ws;
};

}  // namespace qw
