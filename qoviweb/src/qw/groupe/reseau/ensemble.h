// Messages to several members go out at once; the sender waits until the last has ended.
#pragma once

#include <boost/asio/awaitable.hpp>
#include <functional>
#include <vector>

namespace qw::groupe {

using Envoi = std::function<boost::asio::awaitable<void>()>;

// Runs every send concurrently in the current loop and returns when all have ended; their
// failures are theirs to catch (one that escapes is dropped).
boost::asio::awaitable<void> ensemble(std::vector<Envoi> envois);

}  // namespace qw::groupe
