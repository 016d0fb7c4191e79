// What the device API asks of the server group. A server that belongs to no group is a group of
// one: it owns every tournament it knows, and nobody else is told or asked anything.
#include "acces/acces.h"
#include "groupe/groupe.h"
#include "serveur/api/application.h"

namespace qw {

asio::awaitable<std::optional<Reponse>> Application::relayer(Requete& requete, const std::string& tag,
                                                             const json*) {
  if (requete.relais) co_return std::nullopt;
  const auto membre = groupe_.proprietaire(tag);
  if (!membre) co_return std::nullopt;
  // Relaying needs the group's HTTP client; until then the owner counts as out of reach.
  throw Indisponible("Serveur " + membre->nom + " injoignable : réessayez dans un instant. / Server " +
                     membre->nom + " unreachable: try again in a moment.");
}

asio::awaitable<void> Application::diffuser_arbitre(const std::string&, bool) { co_return; }

std::vector<std::string> Application::tags_distants() const { return groupe_.tags_distants(); }

json Application::tournois_du_groupe(const json& locaux, const std::set<std::string>& droits,
                                     bool protege) const {
  return groupe_.tournois(locaux, droits, protege);
}

json Application::membres_du_groupe() const { return json::array(); }

asio::awaitable<std::pair<std::vector<json>, std::vector<std::string>>> Application::joueurs_distants() {
  co_return std::pair<std::vector<json>, std::vector<std::string>>{};
}

}  // namespace qw
