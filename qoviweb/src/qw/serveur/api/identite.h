// Who is calling: the client id from its cookie (or a relaying group member), the device name and
// label, the page it shows; and the public tag that stands for a client id in what others see.
#pragma once

#include <chrono>

#include "serveur/http/requete.h"

namespace qw {

// A relay whose signature is wrong: answered no sooner than `pas_avant`, the throttle of its address.
struct RelaisRefuse : ReponseImmediate {
  RelaisRefuse(Reponse r, std::chrono::steady_clock::time_point t)
      : ReponseImmediate(std::move(r)), pas_avant(t) {}
  std::chrono::steady_clock::time_point pas_avant;
};

namespace groupe {
class Groupe;
}

// Settles "client", "appareil", "qui", "relais", "arbitre_relais"; returns true when the identity
// is new. A relay that fails the group check raises the 403 reply. "qui", written to logs and the
// entry journal, names the device by its public tag: the client id is a referee's credential.
bool identifier(Requete& requete, qw::groupe::Groupe& groupe, const std::string& cle_etiquettes);
std::string page_appelante(const Requete& requete);
// An Origin header, when present, must name the server the request was sent to (scheme, host, port).
bool origine_acceptee(const Requete& requete);
// Keyed hash of a client id with a key drawn for this run: lets a page recognise its own writes
// without learning anyone's credential.
std::string etiquette_publique(const std::string& cle, const std::string& client);

}  // namespace qw
