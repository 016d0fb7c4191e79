/*
 * Sleeps until the earliest time in a map sorted by time, then calls its action. Each wake-up goes
 * back to the top of the loop, so an earlier action added meanwhile, a spurious wake-up or `fin_`
 * is taken into account. Actions still waiting at destruction are dropped.
 */
#include "acces/fil/minuteur.h"

#include <pthread.h>

namespace qw {

Minuteur::Minuteur() : thread_([this] { tourner(); }) {}

Minuteur::~Minuteur() {
  {
    std::lock_guard verrou(mutex_);
    fin_ = true;
  }
  cv_.notify_one();
  thread_.join();
}

void Minuteur::programmer(Horloge::time_point quand, std::function<void()> action) {
  {
    std::lock_guard verrou(mutex_);
    actions_.emplace(quand, std::move(action));
  }
  cv_.notify_one();
}

void Minuteur::tourner() {
  pthread_setname_np(pthread_self(), "access-delai");
  std::unique_lock verrou(mutex_);
  while (!fin_) {
    if (actions_.empty()) {
      cv_.wait(verrou);
      continue;
    }
    const auto prochaine = actions_.begin()->first;
    if (Horloge::now() < prochaine) {
      cv_.wait_until(verrou, prochaine);
      continue;
    }
    // Taken out of the map before the lock is released, so the action may itself call
    // `programmer`.
    auto action = std::move(actions_.begin()->second);
    actions_.erase(actions_.begin());
    verrou.unlock();
    action();
    verrou.lock();
  }
}

}  // namespace qw
