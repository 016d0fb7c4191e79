// One access thread and what belongs to it: its queue of requests and the tournaments it opened.
// A relaunch abandons a thread with its tournaments; nothing else may ever use them.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "acces/fil/futur.h"
#include "acces/sonde.h"
#include "evenement.h"
#include "fichier/tournoi.h"

namespace qw {

// Which file a path names: a file renamed over it changes this, not its path.
struct Identite {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator==(const Identite&) const = default;
};
std::optional<Identite> identite(const std::filesystem::path& chemin);

// One open tournament of the loaded event.
struct TournoiOuvert {
  std::shared_ptr<const common3::Evenement> evenement;  // keeps `te` alive
  const common3::TournoiEvenement* te = nullptr;
  std::unique_ptr<qovi::db::Tournoi> t;
  std::filesystem::path chemin;
  std::optional<Identite> identite;
  std::shared_ptr<const Sonde> sonde;
  // After a lock error requests are refused at once until then, so that one locked file does not
  // hold every other tournament's requests behind the driver's busy timeout.
  std::chrono::steady_clock::time_point refus_jusqua{};
  // The writes the journal acknowledged that the file lacks, as last logged: logged again when they change.
  std::string manques;
};

// A tournament of the loaded event whose opening found its file locked by another program: opened again
// when a request reaches it, once the file is free.
struct TournoiVerrouille {
  std::shared_ptr<const common3::Evenement> evenement;  // keeps `te` alive
  const common3::TournoiEvenement* te = nullptr;
  std::shared_ptr<const Sonde> sonde;
  std::chrono::steady_clock::time_point prochain_essai{};
};

class ThreadAcces {
 public:
  ThreadAcces();
  ~ThreadAcces();
  ThreadAcces(const ThreadAcces&) = delete;
  ThreadAcces& operator=(const ThreadAcces&) = delete;

  std::shared_ptr<Futur> soumettre(std::function<Json()> fonction);
  // Queues the stop marker: the thread ends after what was queued before it.
  void arreter();
  // Marks the thread abandoned and stops it; returns the requests still queued, for the caller to
  // cancel.
  std::vector<std::shared_ptr<Futur>> abandonner();
  bool abandonne() const { return abandonne_; }

  double bloque_depuis() const;
  bool arrete() const { return fini_; }
  // Waits for the thread's end.
  void rejoindre();

  // The access thread running the caller, or none on another thread.
  static ThreadAcces* courant();

  // The open tournaments in opening order; used on this thread only.
  std::vector<std::pair<std::string, TournoiOuvert>> tournois;
  TournoiOuvert* trouver(const std::string& tag);
  std::vector<TournoiVerrouille> verrouilles;

 private:
  struct Requete {
    std::shared_ptr<Futur> futur;  // none: the stop marker
    std::function<Json()> fonction;
  };

  void tourner();
  void executer(Requete& requete);

  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<Requete> file_;
  std::atomic<std::int64_t> debut_ns_{-1};
  std::atomic<bool> fini_{false};
  std::atomic<bool> abandonne_{false};
  std::thread thread_;
};

}  // namespace qw
