// Who may address this server and frame its pages: the Host a request names, the Origin of a page
// that sends it, and the framing headers of HTML replies.
#pragma once

#include <boost/asio/ip/address.hpp>
#include <string_view>

#include "serveur/http/requete.h"

namespace qw {

// The host part of a Host header names this server: "localhost", a loopback address, the address the
// connection came in on, or an address of one of the machine's interfaces. Any other name is a page
// that rebound its own name to us.
bool hote_accepte(std::string_view hote, const boost::asio::ip::address& locale);
// An Origin equal to the server the request was sent to: scheme "http", same host, same port.
bool meme_origine(std::string_view origine, std::string_view hote);
// HTML replies may be framed by our own pages only.
void cadres_maison(Reponse& reponse);

}  // namespace qw
