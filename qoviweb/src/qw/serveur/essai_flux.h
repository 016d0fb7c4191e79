// The tests' client on the transport's own types: its namespaces and a read bounded in time.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/error.hpp>
#include <functional>
#include <string>

#include "serveur/essai_client.h"

namespace qw::essai {

namespace beast = boost::beast;
using tcp = boost::asio::ip::tcp;

tcp::endpoint point(const std::string& hote, int port);

// Runs the read that `lancer` starts on `contexte` and gives its error, or timed_out after five
// seconds (the read is then cancelled), so that a missing message fails the test instead of hanging
// it. Blocking reads would not do: asio waits again when the socket's own time-out ends them.
boost::system::error_code lire_au_plus_cinq_secondes(
    boost::asio::io_context& contexte, tcp::socket& socket,
    const std::function<void(std::function<void(boost::system::error_code)>)>& lancer);

}  // namespace qw::essai
