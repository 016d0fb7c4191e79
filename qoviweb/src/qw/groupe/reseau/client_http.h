// The HTTP client between members: a total time limit and a cap on what a member may send back, since
// its replies come from another PC. With the group's connections it keeps a few per member alive.
#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "groupe/reseau/demande_http.h"

namespace qw::groupe {

namespace asio = boost::asio;

// Connections kept alive between exchanges, at most CONNEXIONS_PAR_MEMBRE open to one address (an
// exchange beyond waits for one to be free, within its time limit): a connection per exchange made
// relayed reads under load refused by the member's cap of connections per address, and left tens of
// thousands of closed connections waiting out their time. Used from the server's loop only.
class Connexions;
inline constexpr int CONNEXIONS_PAR_MEMBRE = 12;
std::shared_ptr<Connexions> nouvelles_connexions(int par_membre = CONNEXIONS_PAR_MEMBRE);
// Closes the kept connections to any address but `adresses` (the members' current ones): a member moved
// to another address would otherwise still hold our old ones until it closes them idle (30 s), and with
// the new ones our address could reach its cap of connections per address there.
void garder_connexions(Connexions& connexions, const std::set<std::string>& adresses);

class ClientHttp {
 public:
  // Without `connexions`, one connection per exchange.
  explicit ClientHttp(asio::any_io_executor executeur, std::size_t limite = REPONSE_MEMBRE_MAX,
                      std::shared_ptr<Connexions> connexions = nullptr)
      : executeur_(std::move(executeur)), limite_(limite), connexions_(std::move(connexions)) {}
  // Raises ErreurReseau for a malformed address, no connection, a broken or oversized reply, or the
  // time limit; any status is a reply.
  asio::awaitable<ReponseHttp> echanger(DemandeHttp demande) const;

 private:
  asio::any_io_executor executeur_;
  std::size_t limite_;
  std::shared_ptr<Connexions> connexions_;
};

}  // namespace qw::groupe
