// The server's event loop as other threads see it: posts are refused once it is closed, and
// closing destroys what is pending while the objects it refers to still exist.
#pragma once

#include <boost/asio/io_context.hpp>
#include <functional>
#include <memory>
#include <mutex>

namespace qw {

class BoucleServeur {
 public:
  BoucleServeur() : contexte_(std::make_unique<Contexte>()) {}
  boost::asio::io_context& contexte() { return *contexte_; }
  // Thread-safe; false once the loop is closed.
  bool poster(std::function<void()> fonction);
  // Refuses further posts and destroys every pending handler and coroutine.
  void fermer();

 private:
  struct Contexte : boost::asio::io_context {
    Contexte() : io_context(1) {}
    void vider() { shutdown(); }
  };
  std::mutex verrou_;
  bool ouverte_ = true;
  std::unique_ptr<Contexte> contexte_;
};

using Boucle = std::shared_ptr<BoucleServeur>;

}  // namespace qw
