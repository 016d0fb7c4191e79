// The member client's request on its stream, in a file of its own (client_http_envoi.cpp): Beast's
// request writer is heavy to compile, and apart it builds beside the rest of the client.
#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/beast/core/tcp_stream.hpp>

#include "groupe/reseau/client_http.h"

namespace qw::groupe {

// Writes the request of `demande`, asking the member to keep the connection for
// the next one or to close it after its reply. Both belong to the awaiting caller.
asio::awaitable<void> envoyer_demande(boost::beast::tcp_stream& flux, DemandeHttp& demande, bool garder);

}  // namespace qw::groupe
