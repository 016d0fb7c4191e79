// The server's event loop as other threads see it: posts are refused once it is closed, and
// closing destroys what is pending while the objects it refers to still exist.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace boost::asio {
class io_context;
}

namespace qw {

class BoucleServeur {
 public:
  BoucleServeur();
  ~BoucleServeur();
  boost::asio::io_context& contexte();
  // Thread-safe; false once the loop is closed.
  bool poster(std::function<void()> fonction);
  // Refuses further posts and destroys every pending handler and coroutine.
  void fermer();

 private:
  struct Contexte;
  std::mutex verrou_;
  bool ouverte_ = true;
  std::unique_ptr<Contexte> contexte_;
};

using Boucle = std::shared_ptr<BoucleServeur>;

}  // namespace qw
