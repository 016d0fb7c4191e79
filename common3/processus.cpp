/*
 * Runs a program through fork and execve, captures its two output streams and reports how it
 * ended. Everything that allocates is prepared before the fork; the child then sets itself up and
 * either becomes the program or sends its error through a third pipe. The parent reads that pipe
 * first, then watches the streams, the child's end and the deadline together. The order at the end
 * matters: the process group is killed, the last output read, and the child reaped last, because
 * its unreaped id keeps the group id from being reused.
 */
#include "processus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace common3 {

namespace fs = std::filesystem;

namespace {

// Sole owner of one descriptor, with -1 meaning none. Declaring the moves removes the copies, so
// two objects can't close the same number.
class Descripteur {
 public:
  Descripteur() = default;
  explicit Descripteur(int fd) : fd_(fd) {}
  Descripteur(Descripteur&& d) noexcept : fd_(std::exchange(d.fd_, -1)) {}
  Descripteur& operator=(Descripteur&& d) noexcept {
    // Without this test, a self-move would close the descriptor and leave -1.
    if (this != &d) {
      fermer();
      fd_ = std::exchange(d.fd_, -1);
    }
    return *this;
  }
  ~Descripteur() { fermer(); }
  int get() const { return fd_; }
  bool ouvert() const { return fd_ >= 0; }
  void fermer() {
    if (fd_ >= 0) ::close(fd_);
    // Resetting to -1 keeps a later call or the destructor from closing a number the system may
    // have given to another file.
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

struct Tube {
  Descripteur lecture;
  Descripteur ecriture;
};

Tube tube() {
  int fds[2];
  // Close-on-exec makes a successful execve close the report pipe's writing end, which the parent
  // reads as end of file. The copies dup2 puts on 1 and 2 don't carry the flag.
  if (::pipe2(fds, O_CLOEXEC) != 0)
    throw ErreurProcessus(fmt::format("démarrage du processus impossible : {}", std::strerror(errno)));
  return {Descripteur(fds[0]), Descripteur(fds[1])};
}

// What the child reports through the exec pipe when it cannot become the program.
enum class Etape : int { Dossier = 1, Execution = 2 };
// Sent as raw bytes between two copies of the same program. It is far smaller than PIPE_BUF, so
// the write is atomic and the parent gets a whole report or none.
struct EchecEnfant {
  Etape etape;
  int erreur;
};

// The places execve is tried, decided before fork (PATH search is not safe in the child).
std::vector<std::string> candidats(const std::string& programme) {
  if (programme.find('/') != std::string::npos) return {programme};
  const char* path = std::getenv("PATH");
  std::string chemin = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::vector<std::string> liste;
  // With PATH "/usr/bin::/opt" and "ls", the colons at 8 and 9 give "/usr/bin/ls", "./ls" and
  // "/opt/ls": an empty element means the current folder.
  std::size_t debut = 0;
  while (true) {
    std::size_t fin = chemin.find(':', debut);
    std::string dossier = chemin.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    liste.push_back((dossier.empty() ? "." : dossier) + "/" + programme);
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  return liste;
}

std::vector<std::string> environnement(const Commande& c) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string_view v(*e);
    // The "=" must follow the key directly: replacing LANG drops "LANG=fr" but keeps
    // "LANGUAGE=fr".
    bool remplace = false;
    for (const auto& [cle, valeur] : c.environnement)
      if (v.size() > cle.size() && v.substr(0, cle.size()) == cle && v[cle.size()] == '=') remplace = true;
    if (!remplace) env.emplace_back(v);
  }
  for (const auto& [cle, valeur] : c.environnement) env.push_back(cle + "=" + valeur);
  return env;
}

// The pointers lead into the strings of `textes`, which must stay alive and unchanged until
// execve. The closing null is the end mark execve expects.
std::vector<char*> pointeurs(std::vector<std::string>& textes) {
  std::vector<char*> p;
  for (auto& t : textes) p.push_back(t.data());
  p.push_back(nullptr);
  return p;
}

// _exit skips the exit handlers and stdio buffers copied from the parent, which would otherwise
// run or be flushed twice.
[[noreturn]] void echouer_enfant(int rapport, Etape etape, int erreur) {
  EchecEnfant e{etape, erreur};
  [[maybe_unused]] auto n = ::write(rapport, &e, sizeof e);
  ::_exit(127);
}

// Between fork and exec: only async-signal-safe calls.
[[noreturn]] void devenir_enfant(const Commande& c, const std::vector<std::string>& programmes, char** argv,
                                 char** envp, int entree, int sortie, int erreurs, int rapport) {
  ::setpgid(0, 0);
  // A blocked signal mask and ignored signals survive execve, so the mask is emptied and SIGPIPE
  // put back to its default.
  sigset_t vide;
  sigemptyset(&vide);
  ::sigprocmask(SIG_SETMASK, &vide, nullptr);
  struct sigaction defaut {};
  defaut.sa_handler = SIG_DFL;
  ::sigaction(SIGPIPE, &defaut, nullptr);
  ::dup2(entree, 0);
  ::dup2(sortie, 1);
  ::dup2(erreurs, 2);
  // The caller's other descriptors (files, sockets) are no business of the child.
  ::syscall(SYS_close_range, 3u, ~0u, 4u /* CLOSE_RANGE_CLOEXEC */);
  // Comes before execve, so a relative program path or PATH element is resolved from this folder,
  // not the caller's.
  if (!c.dossier.empty() && ::chdir(c.dossier.c_str()) != 0) echouer_enfant(rapport, Etape::Dossier, errno);
  if (c.memoire_max) {
    rlimit r{static_cast<rlim_t>(*c.memoire_max), static_cast<rlim_t>(*c.memoire_max)};
    ::setrlimit(RLIMIT_AS, &r);
  }
  if (c.cpu_max) {
    // With cpu_max at 10, SIGXCPU comes at 10 seconds and SIGKILL at 11 if the program carries on.
    rlimit r{static_cast<rlim_t>(*c.cpu_max), static_cast<rlim_t>(*c.cpu_max) + 1};
    ::setrlimit(RLIMIT_CPU, &r);
  }
  // execve returns only on failure. A refusal doesn't stop the search, but is reported if no later
  // candidate starts: a non-executable /a/x followed by a missing /b/x gives EACCES, not ENOENT.
  int erreur = ENOENT;
  bool refuse = false;
  for (const auto& p : programmes) {
    ::execve(p.c_str(), argv, envp);
    if (errno == EACCES || errno == EPERM || errno == ENOEXEC)
      refuse = true;
    else if (errno != ENOENT && errno != ENOTDIR)
      erreur = errno;
  }
  echouer_enfant(rapport, Etape::Execution, refuse ? EACCES : erreur);
}

[[noreturn]] void signaler_echec(const Commande& c, EchecEnfant e) {
  const std::string& programme = c.argv.front();
  if (e.etape == Etape::Dossier)
    throw ErreurProcessus(fmt::format("dossier de travail inaccessible : {} ({})", c.dossier.string(),
                                      std::strerror(e.erreur)));
  if (e.erreur == ENOENT || e.erreur == ENOTDIR)
    throw ProgrammeIntrouvable(fmt::format("programme introuvable : {}", programme));
  if (e.erreur == EACCES)
    throw ProgrammeNonExecutable(fmt::format("programme non exécutable : {}", programme));
  throw ErreurProcessus(fmt::format("démarrage impossible de {} : {}", programme, std::strerror(e.erreur)));
}

// Reaps the child and frees its id, so nothing may signal the pid or its group afterwards.
int attendre(pid_t pid) {
  int statut = 0;
  while (::waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
  }
  return statut;
}

// True once the child has ended; it stays a zombie (its group id stays reserved) until attendre().
bool fini(pid_t pid) {
  // With WNOHANG, waitid also returns 0 when the child is still running; si_pid then stays 0,
  // hence the comparison. WNOWAIT leaves the status for attendre().
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// One captured stream: what is kept, and whether some was dropped.
struct Flux {
  Descripteur fd;
  // This pointer and the next lead into the caller's result, which must outlive the Flux and stay
  // in place.
  std::string* texte;
  bool* coupe;
  std::size_t plafond;

  // Reads what is there; false at end of stream.
  bool lire() {
    std::array<char, 65536> tampon;
    // Reads until the pipe is empty, so the descriptor must be non-blocking or the last read would
    // hang.
    while (true) {
      ssize_t n = ::read(fd.get(), tampon.data(), tampon.size());
      if (n > 0) {
        // With a cap of 10, 8 bytes held and 5 read, 2 are kept and the stream is marked cut. The
        // inner min keeps the unsigned subtraction from wrapping.
        auto garde = std::min(static_cast<std::size_t>(n), plafond - std::min(plafond, texte->size()));
        texte->append(tampon.data(), garde);
        if (garde < static_cast<std::size_t>(n)) *coupe = true;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
      fd.fermer();
      return false;
    }
  }
};

class Surveillance {
 public:
  Surveillance(pid_t pid, std::array<Flux, 2>& flux, std::chrono::milliseconds delai)
      : pid_(pid), flux_(flux), delai_(delai), debut_(std::chrono::steady_clock::now()) {
    // A pidfd becomes readable when the process ends, which wakes poll at once. If the call fails,
    // suivre() falls back to short waits.
    int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) pidfd_ = Descripteur(fd);
  }

  // Drains both streams until the child ends or the time runs out; true when it ran out.
  bool suivre() {
    while (true) {
      std::vector<pollfd> fds;
      // A closed stream is left out, since a pipe at its end would wake poll on every turn.
      for (auto& f : flux_)
        if (f.fd.ouvert()) fds.push_back({f.fd.get(), POLLIN, 0});
      if (pidfd_.ouvert()) fds.push_back({pidfd_.get(), POLLIN, 0});
      int attente = attente_ms();
      if (attente == 0) return true;
      // Without a pidfd nothing signals the child's end, so waits are capped: -1 or 400 becomes 50
      // ms, 30 stays 30.
      if (!pidfd_.ouvert() && (attente < 0 || attente > 50)) attente = 50;
      int n = ::poll(fds.data(), fds.size(), attente);
      if (n < 0 && errno != EINTR)
        throw ErreurProcessus(fmt::format("attente du processus impossible : {}", std::strerror(errno)));
      for (auto& f : flux_)
        if (f.fd.ouvert()) f.lire();
      // The child's end decides, not the end of the streams, which a grandchild may still hold
      // open. Being checked after each wait, it wins over a deadline reached during that wait.
      if (fini(pid_)) return false;
    }
  }

 private:
  int attente_ms() const {
    // -1 makes poll wait without limit.
    if (delai_.count() <= 0) return -1;
    auto reste = delai_ - std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - debut_);
    // The cap, about 12 days, fits poll's int; a longer delay is covered by further turns of the
    // loop.
    return reste.count() <= 0 ? 0 : static_cast<int>(std::min<std::int64_t>(reste.count(), 1 << 30));
  }

  pid_t pid_;
  std::array<Flux, 2>& flux_;
  std::chrono::milliseconds delai_;
  std::chrono::steady_clock::time_point debut_;
  Descripteur pidfd_;
};

// The flag affects the reading end alone; the child's writing end is a separate open file and
// keeps blocking.
void non_bloquant(const Descripteur& d) { ::fcntl(d.get(), F_SETFL, ::fcntl(d.get(), F_GETFL) | O_NONBLOCK); }

}  // namespace

ResultatProcessus lancer(const Commande& c) {
  if (c.argv.empty() || c.argv.front().empty()) throw ErreurProcessus("programme à lancer non précisé");
  auto programmes = candidats(c.argv.front());
  std::vector<std::string> args = c.argv;
  std::vector<std::string> env = environnement(c);
  auto argv = pointeurs(args);
  auto envp = pointeurs(env);

  Descripteur null(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  if (!null.ouvert())
    throw ErreurProcessus(fmt::format("démarrage du processus impossible : {}", std::strerror(errno)));
  Tube sortie = tube(), erreurs = tube(), rapport = tube();

  pid_t pid = ::fork();
  if (pid < 0)
    throw ErreurProcessus(fmt::format("démarrage du processus impossible : {}", std::strerror(errno)));
  if (pid == 0)
    devenir_enfant(c, programmes, argv.data(), envp.data(), null.get(), sortie.ecriture.get(),
                   erreurs.ecriture.get(), rapport.ecriture.get());
  ::setpgid(pid, pid);  // also done by the child: whichever runs first
  // While the parent holds a writing end, the matching read never sees end of file; the report
  // read below would hang after a successful start.
  sortie.ecriture.fermer();
  erreurs.ecriture.fermer();
  rapport.ecriture.fermer();

  EchecEnfant echec{};
  ssize_t lu;
  // Waits for the child's execve: 0 bytes means it succeeded, a full report that it failed.
  while ((lu = ::read(rapport.lecture.get(), &echec, sizeof echec)) < 0 && errno == EINTR) {
  }
  if (lu == static_cast<ssize_t>(sizeof echec)) {
    // signaler_echec() always throws, so the child is reaped first.
    attendre(pid);
    signaler_echec(c, echec);
  }

  ResultatProcessus r;
  std::array<Flux, 2> flux{Flux{std::move(sortie.lecture), &r.sortie, &r.sortie_coupee, c.plafond},
                           Flux{std::move(erreurs.lecture), &r.erreurs, &r.erreurs_coupee, c.plafond}};
  for (auto& f : flux) non_bloquant(f.fd);
  try {
    r.delai_depasse = Surveillance(pid, flux, c.delai).suivre();
  } catch (...) {
    ::kill(-pid, SIGKILL);
    attendre(pid);
    throw;
  }
  // The group goes with its leader: a grandchild left running would hold the pipes and outlive the call.
  ::kill(-pid, SIGKILL);
  // Collects output written since the last drain. Still non-blocking, it returns even if a process
  // that left the group holds the pipe.
  for (auto& f : flux)
    if (f.fd.ouvert()) f.lire();
  // SIGKILL doesn't alter a child that had already ended, so its exit code or signal is intact
  // here.
  int statut = attendre(pid);
  if (WIFEXITED(statut)) r.code = WEXITSTATUS(statut);
  if (WIFSIGNALED(statut)) r.signal = WTERMSIG(statut);
  return r;
}

fs::path executable_courant() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  if (ec) throw ErreurProcessus(fmt::format("programme courant introuvable : {}", ec.message()));
  return p;
}

std::string description_fin(const ResultatProcessus& r) {
  // Tested first because a child killed at the deadline normally carries a signal too, and would
  // otherwise read "signal 9".
  if (r.delai_depasse) return "délai dépassé";
  if (r.signal) return fmt::format("signal {}", *r.signal);
  if (r.code) return fmt::format("code {}", *r.code);
  return "fin inconnue";
}

}  // namespace common3
