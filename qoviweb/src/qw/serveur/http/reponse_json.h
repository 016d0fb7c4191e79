// JSON replies in the exact form the reply cache relies on, request bodies, and the mapping of
// refusals and failures to the error replies device pages show.
#pragma once

#include <boost/asio/awaitable.hpp>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "serveur/http/requete.h"

namespace qw {

using json = nlohmann::ordered_json;

// ", " between items, ": " after keys, UTF-8 as it stands, no line breaks.
std::string texte_json(const json& valeur);
Reponse _json(const json& data, int status = 200);
// A reply shared with the cache, sent with a fresh envelope and the members of `ajouts` after its
// own, without copying it.
Reponse _json_partage(const std::shared_ptr<const json>& partage, const json& ajouts = json::object());
// The body as a JSON object, else the bad-request refusal.
json _donnees(const Requete& requete);

using Gestionnaire = std::function<boost::asio::awaitable<Reponse>(Requete&)>;

// Runs the handler, maps its failures, tags JSON reads, sets the cookie of a new client.
boost::asio::awaitable<Reponse> _traiter(Requete& requete, const Gestionnaire& handler, bool nouveau,
                                         const std::string& client);
// The error reply of a refusal or a failure; rethrows what must not be mapped.
Reponse reponse_erreur(const Requete& requete, std::exception_ptr erreur);
void poser_cookie(Reponse& reponse, const std::string& client);

}  // namespace qw
