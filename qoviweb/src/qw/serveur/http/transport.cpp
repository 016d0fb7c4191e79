/*
 * Copies a request read by the listener into the handlers' type, field by field, and adds the
 * sender's address, the upgrade flag and the path without its query.
 */
#include "serveur/http/transport.h"

#include <boost/beast/websocket/rfc6455.hpp>

namespace qw {
namespace bhttp = boost::beast::http;
namespace ws = boost::beast::websocket;

Requete requete_recue(bhttp::request<bhttp::string_body>& brute, const std::string& adresse) {
  Requete requete;
  requete.brute.method_string(brute.method_string());
  requete.brute.target(brute.target());
  requete.brute.version(brute.version());
  for (const auto& champ : brute) requete.brute.insert(champ.name_string(), champ.value());
  requete.brute.body() = std::move(brute.body());
  requete.mise_a_niveau = ws::is_upgrade(brute);
  requete.ip = adresse;
  const auto t = requete.brute.target();
  // "/a?b=1" gives "/a"; without '?', npos keeps the whole target.
  requete.chemin = std::string(t.substr(0, t.find('?')));
  return requete;
}

}  // namespace qw
