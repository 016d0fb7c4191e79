// What the listener's connections do on their stream, each in a file of its own beside ecoute.cpp: Beast's
// templates for writing a reply and for a WebSocket handshake are heavy to compile, and apart they build
// side by side instead of in one large file.
#pragma once

#include <boost/asio/awaitable.hpp>
#include <memory>
#include <string>

#include "serveur/http/transport.h"

namespace qw {

class Pages;
class PageWs;

// Writes the reply (a file reply streams its file, or answers 404 when it cannot be opened; gzip when asked).
boost::asio::awaitable<void> envoyer(boost::beast::tcp_stream& flux, Reponse&& reponse, bool garder,
                                     unsigned version);
// Streams the file of a file reply; false, and nothing written, when it cannot be opened.
boost::asio::awaitable<bool> envoyer_fichier(boost::beast::tcp_stream& flux, const Reponse& reponse,
                                             bool garder, unsigned version);

// The reply's status, type, headers and keep-alive on Beast's reply.
template <class Corps>
void entetes(boost::beast::http::response<Corps>& sortie, const Reponse& reponse, bool garder) {
  sortie.result(static_cast<boost::beast::http::status>(reponse.statut));
  if (!reponse.type.empty()) sortie.set(boost::beast::http::field::content_type, reponse.type);
  for (const auto& [nom, valeur] : reponse.entetes) sortie.insert(nom, valeur);
  sortie.keep_alive(garder);
}

// Takes the connection over once the handshake is accepted.
boost::asio::awaitable<std::shared_ptr<PageWs>> accepter_ws(
    boost::beast::tcp_stream&& flux,
    const boost::beast::http::request<boost::beast::http::string_body>& brute, const std::string& client,
    Pages& pages);

}  // namespace qw
