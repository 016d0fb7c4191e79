#include "groupe/reseau/ensemble.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <memory>

namespace qw::groupe {

namespace asio = boost::asio;

namespace {

// Keeps the callable alive in this frame for as long as the coroutine it made runs.
asio::awaitable<void> porter(Envoi envoi) { co_await envoi(); }

}  // namespace

asio::awaitable<void> ensemble(std::vector<Envoi> envois) {
  if (envois.empty()) co_return;
  auto executeur = co_await asio::this_coro::executor;
  auto reste = std::make_shared<std::size_t>(envois.size());
  auto fin = std::make_shared<asio::steady_timer>(executeur, asio::steady_timer::time_point::max());
  for (auto& envoi : envois)
    asio::co_spawn(executeur, porter(std::move(envoi)), [reste, fin](std::exception_ptr) {
      if (--*reste == 0) fin->cancel();
    });
  // The sends start only once this coroutine waits (co_spawn posts), so no wake-up is missed.
  while (*reste > 0) {
    boost::system::error_code ec;
    co_await fin->async_wait(asio::redirect_error(asio::use_awaitable, ec));
  }
}

}  // namespace qw::groupe
