// What the device API asks of the server group. A server that belongs to no group is a group of
// one: it owns every tournament it knows, and nobody else is told or asked anything.
#include "acces/acces.h"
#include "groupe/groupe.h"
#include "serveur/api/application.h"
#include "serveur/api/identite.h"
#include "sessions.h"

namespace qw {

asio::awaitable<std::optional<Reponse>> Application::relayer(Requete& requete, const std::string& tag,
                                                             const json* donnees) {
  // A relayed request is served here: it is never sent on again.
  if (requete.relais) co_return std::nullopt;
  const auto membre = groupe_.proprietaire(tag);
  if (!membre) co_return std::nullopt;
  // The device's id is a referee's credential here: the owner gets its public label only.
  qw::groupe::AppelRelais appel{requete.brute.method(),
                                requete.cible(),
                                requete.appareil,
                                donnees ? std::optional<json>(*donnees) : std::nullopt,
                                etiquette_publique(cle_etiquettes_, requete.client),
                                sessions_.est_arbitre(requete.client),
                                requete.client};
  Reponse reponse = co_await groupe_.relayer(*membre, std::move(appel));
  co_return reponse;
}

}  // namespace qw
