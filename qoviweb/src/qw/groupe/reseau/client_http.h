// The HTTP client between members: one exchange per connection, a total time limit and a cap on
// what a member may send back, since its replies come from another PC.
#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <cstddef>
#include <utility>

#include "groupe/reseau/demande_http.h"

namespace qw::groupe {

namespace asio = boost::asio;

class ClientHttp {
 public:
  explicit ClientHttp(asio::any_io_executor executeur, std::size_t limite = REPONSE_MEMBRE_MAX)
      : executeur_(std::move(executeur)), limite_(limite) {}
  // Raises ErreurReseau for a malformed address, no connection, a broken or oversized reply, or the
  // time limit; any status is a reply.
  asio::awaitable<ReponseHttp> echanger(DemandeHttp demande) const;

 private:
  asio::any_io_executor executeur_;
  std::size_t limite_;
};

}  // namespace qw::groupe
