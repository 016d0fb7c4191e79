#pragma once
// Unbounded first-in first-out queue shared by threads, counting the items put and not yet marked done.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace common3 {

template <class T>
class FileAttente {
 public:
  void mettre(T valeur) {
    {
      std::lock_guard verrou(mutex_);
      elements_.push_back(std::move(valeur));
      ++non_finis_;
    }
    condition_.notify_one();
  }

  // Waits as long as the queue is empty.
  T prendre() {
    std::unique_lock verrou(mutex_);
    condition_.wait(verrou, [&] { return !elements_.empty(); });
    T valeur = std::move(elements_.front());
    elements_.pop_front();
    return valeur;
  }

  std::optional<T> essayer_prendre() {
    std::lock_guard verrou(mutex_);
    if (elements_.empty()) return std::nullopt;
    T valeur = std::move(elements_.front());
    elements_.pop_front();
    return valeur;
  }

  void tache_finie() { --non_finis_; }
  long non_finis() const { return non_finis_.load(); }

  std::size_t taille() const {
    std::lock_guard verrou(mutex_);
    return elements_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable condition_;
  std::deque<T> elements_;
  std::atomic<long> non_finis_{0};
};

}  // namespace common3
