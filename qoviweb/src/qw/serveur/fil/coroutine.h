// The server's coroutine type, only declared: a header that names coroutines need not bring Asio, whose
// headers are heavy to compile. A file that defines or awaits one includes <boost/asio/awaitable.hpp>.
#pragma once

namespace boost::asio {
class any_io_executor;
template <typename T, typename Executor>
class awaitable;
}  // namespace boost::asio

namespace qw {

namespace asio = boost::asio;

// The same type as asio::awaitable<T>.
template <class T>
using Coroutine = asio::awaitable<T, asio::any_io_executor>;

}  // namespace qw
