// One thread that calls functions at given times: the bound on the server's wait for a request.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace qw {

class Minuteur {
 public:
  using Horloge = std::chrono::steady_clock;

  Minuteur();
  ~Minuteur();
  Minuteur(const Minuteur&) = delete;
  Minuteur& operator=(const Minuteur&) = delete;

  // `action` runs on the timer's thread at `quand`; it must be short.
  void programmer(Horloge::time_point quand, std::function<void()> action);

 private:
  void tourner();

  std::mutex mutex_;
  std::condition_variable cv_;
  std::multimap<Horloge::time_point, std::function<void()>> actions_;
  bool fin_ = false;
  std::thread thread_;
};

}  // namespace qw
