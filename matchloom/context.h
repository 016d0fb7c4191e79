#pragma once
// Cancellation context handed to every Pair, Score and Compute. Copies share one flag; the command line
// cancels the root context on an interrupt.
#include <atomic>
#include <memory>

namespace matchloom {

class Context {
 public:
  // A context that nobody cancels.
  Context() = default;
  // A context that Cancel can stop.
  static Context WithCancel();

  void Cancel() const;
  bool Cancelled() const;
  // Throws Canceled when the context was cancelled.
  void Check() const;
  // The flag behind the context, for a signal handler (lock-free atomic); null for a context that nobody
  // cancels.
  std::atomic<bool>* Flag() const { return flag_.get(); }

 private:
  std::shared_ptr<std::atomic<bool>> flag_;
};

}  // namespace matchloom
