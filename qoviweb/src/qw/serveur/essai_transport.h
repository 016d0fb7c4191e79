// For the tests of the connections themselves, which speak HTTP and WebSocket with the transport's own
// types: its namespaces, and a read bounded in time.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/error.hpp>
#include <functional>

#include "serveur/essai_serveur.h"

namespace qw::essai {

namespace beast = boost::beast;
using tcp = boost::asio::ip::tcp;

// Runs the read that `lancer` starts on `contexte` and gives its error, or timed_out after five
// seconds (the read is then cancelled), so that a missing message fails the test instead of hanging
// it. Blocking reads would not do: asio waits again when the socket's own time-out ends them.
boost::system::error_code lire_au_plus_cinq_secondes(
    boost::asio::io_context& contexte, tcp::socket& socket,
    const std::function<void(std::function<void(boost::system::error_code)>)>& lancer);

}  // namespace qw::essai
