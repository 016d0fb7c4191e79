/*
 * Turns an HTTP connection into a WebSocket page: the stream is moved in, its timeouts are set,
 * then the handshake is answered.
 */
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "serveur/api/pages_ws.h"
#include "serveur/http/connexion.h"

namespace qw {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;
namespace ws = beast::websocket;

asio::awaitable<std::shared_ptr<PageWs>> accepter_ws(beast::tcp_stream&& flux,
                                                     const bhttp::request<bhttp::string_body>& brute,
                                                     const std::string& client, Pages& pages) {
  ws::stream<beast::tcp_stream> socket(std::move(flux));
  // These delays replace those of the tcp_stream, which `servir` turns off first with
  // expires_never().
  auto delais = ws::stream_base::timeout::suggested(beast::role_type::server);
  delais.idle_timeout = std::chrono::seconds(60);  // a ping every 30 s
  delais.keep_alive_pings = true;
  socket.set_option(delais);
  // The upgrade request was already read by the caller, so it is passed in rather than awaited on
  // the stream. A failed handshake throws, and no page is made.
  co_await socket.async_accept(brute, asio::use_awaitable);
  co_return std::make_shared<PageWs>(std::move(socket), client, pages);
}

}  // namespace qw
