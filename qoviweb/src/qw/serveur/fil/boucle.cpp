/*
 * Guards an Asio context with a mutex and an open flag, so that a post from another thread is
 * either queued before the closing or refused.
 */
#include "serveur/fil/boucle.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

namespace qw {

struct BoucleServeur::Contexte : boost::asio::io_context {
  Contexte() : io_context(1) {}
  // shutdown() is protected in Asio, hence this derived type.
  void vider() { shutdown(); }
};

BoucleServeur::BoucleServeur() : contexte_(std::make_unique<Contexte>()) {}

BoucleServeur::~BoucleServeur() = default;

boost::asio::io_context& BoucleServeur::contexte() { return *contexte_; }

bool BoucleServeur::poster(std::function<void()> fonction) {
  std::lock_guard verrou(verrou_);
  if (!ouverte_) return false;
  boost::asio::post(*contexte_, std::move(fonction));
  return true;
}

void BoucleServeur::fermer() {
  {
    std::lock_guard verrou(verrou_);
    if (!ouverte_) return;
    ouverte_ = false;
  }
  // The lock is released by now: a pending handler whose destruction calls poster() gets false
  // instead of a deadlock.
  contexte_->stop();
  contexte_->vider();
}

}  // namespace qw
