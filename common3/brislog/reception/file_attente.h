#pragma once
// First-in first-out queue shared by threads, counting the items put and not yet marked done. Unbounded
// unless given bounds on its item count and on their total weight (a caller's measure, such as bytes).

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace common3 {

template <class T>
class FileAttente {
 public:
  FileAttente() = default;
  // Zero leaves a bound off.
  FileAttente(std::size_t max_elements, std::size_t max_poids)
      : max_elements_(max_elements), max_poids_(max_poids) {}

  // Waits while the queue is full.
  void mettre(T valeur, std::size_t poids = 0) {
    std::unique_lock verrou(mutex_);
    place_.wait(verrou, [&] { return a_de_la_place(poids); });
    ajouter(std::move(valeur), poids);
    verrou.unlock();
    elements_prets_.notify_one();
  }

  // False, and nothing put, when the queue is full.
  bool essayer_mettre(T& valeur, std::size_t poids = 0) {
    std::unique_lock verrou(mutex_);
    if (!a_de_la_place(poids)) return false;
    ajouter(std::move(valeur), poids);
    verrou.unlock();
    elements_prets_.notify_one();
    return true;
  }

  // Waits as long as the queue is empty.
  T prendre() {
    std::unique_lock verrou(mutex_);
    elements_prets_.wait(verrou, [&] { return !elements_.empty(); });
    return retirer(verrou);
  }

  std::optional<T> essayer_prendre() {
    std::unique_lock verrou(mutex_);
    if (elements_.empty()) return std::nullopt;
    return retirer(verrou);
  }

  void tache_finie() { --non_finis_; }
  long non_finis() const { return non_finis_.load(); }

  std::size_t taille() const {
    std::lock_guard verrou(mutex_);
    return elements_.size();
  }

 private:
  struct Element {
    T valeur;
    std::size_t poids;
  };

  // An empty queue takes anything, so that one heavy item can never wait for ever.
  bool a_de_la_place(std::size_t poids) const {
    if (elements_.empty()) return true;
    if (max_elements_ != 0 && elements_.size() >= max_elements_) return false;
    return max_poids_ == 0 || poids_ + poids <= max_poids_;
  }

  void ajouter(T valeur, std::size_t poids) {
    elements_.push_back({std::move(valeur), poids});
    poids_ += poids;
    ++non_finis_;
  }

  T retirer(std::unique_lock<std::mutex>& verrou) {
    Element element = std::move(elements_.front());
    elements_.pop_front();
    poids_ -= element.poids;
    verrou.unlock();
    place_.notify_all();
    return std::move(element.valeur);
  }

  mutable std::mutex mutex_;
  std::condition_variable elements_prets_;
  std::condition_variable place_;
  std::deque<Element> elements_;
  std::size_t poids_ = 0;
  std::size_t max_elements_ = 0;
  std::size_t max_poids_ = 0;
  std::atomic<long> non_finis_{0};
};

}  // namespace common3
