/*
 * Runs submitted functions one at a time, in order, on one thread, and gives each outcome to its
 * `Futur`. `mutex_` guards the queue; the start time and the two flags are atomics, so other
 * threads can watch a request that hangs. A `Requete` without a `Futur` is the stop marker and
 * ends the loop when its turn comes, so destruction waits for the requests queued before it.
 */
#include "acces/fil/thread_acces.h"

#include <pthread.h>
#include <sys/stat.h>

namespace qw {

namespace {

thread_local ThreadAcces* courant_ = nullptr;

std::int64_t maintenant_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::optional<Identite> identite(const std::filesystem::path& chemin) {
  struct stat st {};
  if (::stat(chemin.c_str(), &st) != 0) return std::nullopt;
  return Identite{st.st_dev, st.st_ino};
}

ThreadAcces::ThreadAcces() : thread_([this] { tourner(); }) {}

ThreadAcces::~ThreadAcces() {
  if (thread_.joinable()) {
    arreter();
    thread_.join();
  }
}

std::shared_ptr<Futur> ThreadAcces::soumettre(std::function<Json()> fonction) {
  auto futur = std::make_shared<Futur>();
  {
    std::lock_guard verrou(mutex_);
    file_.push_back({futur, std::move(fonction)});
  }
  cv_.notify_one();
  return futur;
}

void ThreadAcces::arreter() {
  {
    std::lock_guard verrou(mutex_);
    file_.push_back({});
  }
  cv_.notify_one();
}

std::vector<std::shared_ptr<Futur>> ThreadAcces::abandonner() {
  abandonne_ = true;
  std::deque<Requete> restantes;
  {
    std::lock_guard verrou(mutex_);
    restantes.swap(file_);
    // The marker goes into the emptied queue: the thread stops after the request in progress, if
    // any, and runs none of those taken out.
    file_.push_back({});
  }
  cv_.notify_one();
  std::vector<std::shared_ptr<Futur>> futurs;
  for (auto& r : restantes)
    if (r.futur) futurs.push_back(std::move(r.futur));
  return futurs;
}

// Seconds the current request has been running, 0 when `debut_ns_` is -1 (none). A start at
// 2,000,000,000 ns read at 3,500,000,000 ns gives 1.5.
double ThreadAcces::bloque_depuis() const {
  const std::int64_t debut = debut_ns_;
  if (debut < 0) return 0.0;
  return static_cast<double>(maintenant_ns() - debut) / 1e9;
}

void ThreadAcces::rejoindre() {
  if (thread_.joinable()) thread_.join();
}

ThreadAcces* ThreadAcces::courant() { return courant_; }

// The pointer goes into a vector: adding or removing a tournament can make it invalid.
TournoiOuvert* ThreadAcces::trouver(const std::string& tag) {
  for (auto& [nom, ouvert] : tournois)
    if (nom == tag) return &ouvert;
  return nullptr;
}

void ThreadAcces::tourner() {
  pthread_setname_np(pthread_self(), "access");
  courant_ = this;
  for (;;) {
    Requete requete;
    {
      std::unique_lock verrou(mutex_);
      cv_.wait(verrou, [this] { return !file_.empty(); });
      requete = std::move(file_.front());
      file_.pop_front();
    }
    if (!requete.futur) break;
    // False when the request was cancelled in the queue; its function is then never called.
    if (!requete.futur->demarrer()) continue;
    executer(requete);
  }
  // Closed here, by the thread that used them.
  tournois.clear();
  fini_ = true;
}

void ThreadAcces::executer(Requete& requete) {
  debut_ns_ = maintenant_ns();
  Json resultat;
  std::exception_ptr erreur;
  try {
    resultat = requete.fonction();
  } catch (...) {
    erreur = std::current_exception();
  }
  // Cleared before the outcome is given, so time spent in the suites does not count as a blocked
  // request.
  debut_ns_ = -1;
  if (erreur)
    requete.futur->echouer(erreur);
  else
    requete.futur->finir(std::move(resultat));
}

}  // namespace qw
