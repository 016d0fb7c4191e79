/*
 * Keeps a locked marker and a crash trace in one folder, so that a run can tell how the one before
 * it ended. The constructor's order matters: take the lock, read the old marker and trace, set
 * that trace aside, write the running marker, then open the trace file empty for the handlers. A
 * run that dies before terminer leaves the running marker, which the next constructor reads as an
 * abnormal end. The handlers are free functions, so their descriptor, signal stack and previous
 * terminate handler live at file level.
 */
#include "session_check/session.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <exception>
#include <fstream>

#include "fichiers.h"

namespace qovi::forms::session_check {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view EN_COURS = "en cours\n";
constexpr std::string_view FIN_NORMALE = "fin normale\n";
constexpr int SIGNAUX[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// What the handlers use: set once before they are installed, never freed.
int fd_trace = -1;
std::terminate_handler terminate_precedent = nullptr;
// A separate stack lets the handler run on the thread that registers it even when that thread has
// overflowed its own.
alignas(16) std::array<char, 64 * 1024> pile_signaux;

void ecrire(const char* texte) {
  if (fd_trace >= 0 && ::write(fd_trace, texte, std::strlen(texte)) < 0) return;
}

const char* nom_signal(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "SIGSEGV (violation d'accès)";
    case SIGBUS:
      return "SIGBUS (erreur de bus)";
    case SIGFPE:
      return "SIGFPE (erreur arithmétique)";
    case SIGILL:
      return "SIGILL (instruction illégale)";
    case SIGABRT:
      return "SIGABRT (arrêt demandé)";
    default:
      return "signal inconnu";
  }
}

// Only async-signal-safe calls (backtrace was warmed up at installation).
void sur_signal(int sig) {
  // The trace is written and synced before the signal is raised again with its default action, so
  // the process still ends by the signal that struck it.
  ecrire("Plantage : ");
  ecrire(nom_signal(sig));
  ecrire("\n");
  void* adresses[64];
  const int n = ::backtrace(adresses, 64);
  if (fd_trace >= 0) {
    ::backtrace_symbols_fd(adresses, n, fd_trace);
    ::fsync(fd_trace);
  }
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void sur_terminate() {
  std::string quoi = "exception inconnue";
  // The pointer is null when terminate was called with no exception in flight; the default text
  // then stays, as it does for a thrown object that is not a std::exception.
  if (const std::exception_ptr e = std::current_exception()) try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      quoi = x.what();
    } catch (...) {
    }
  ecrire("Arrêt sur exception non rattrapée : ");
  ecrire(quoi.c_str());
  ecrire("\n");
  // The standard library's default handler aborts, and that SIGABRT brings in sur_signal, which
  // adds the stack below this message.
  if (terminate_precedent) terminate_precedent();
  std::abort();
}

void installer_gestionnaires(const fs::path& fichier) {
  const int fd = ::open(fichier.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (fd_trace >= 0) {
    // A later session in the same process: the handlers stay, the file they write to is swapped at once.
    ::dup3(fd, fd_trace, O_CLOEXEC);
    ::close(fd);
    return;
  }
  fd_trace = fd;
  {
    // The first backtrace may load a library and allocate memory, which a signal handler must not
    // do, so it happens here.
    void* echauffement[1];
    ::backtrace(echauffement, 1);
    stack_t pile{};
    pile.ss_sp = pile_signaux.data();
    pile.ss_size = pile_signaux.size();
    ::sigaltstack(&pile, nullptr);
    struct sigaction action {};
    action.sa_handler = sur_signal;
    // SA_RESETHAND restores the default action on entry, so a second fault of the same kind inside
    // the handler ends the process instead of looping.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    ::sigemptyset(&action.sa_mask);
    for (int sig : SIGNAUX) ::sigaction(sig, &action, nullptr);
    terminate_precedent = std::set_terminate(sur_terminate);
  }
}

std::string lire(const fs::path& chemin) {
  std::ifstream in(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The truncation comes first because the running marker is shorter: its 9 bytes written over the
// 12 of "fin normale\n" would leave "le\n" behind. pwrite at 0 does not depend on the file
// position.
bool ecrire_marque(int fd, std::string_view texte) {
  return ::ftruncate(fd, 0) == 0 &&
         ::pwrite(fd, texte.data(), texte.size(), 0) == static_cast<ssize_t>(texte.size()) &&
         ::fsync(fd) == 0;
}

}  // namespace

fs::path dossier_session() { return common3::dossier_donnees() / "brisquel" / "qovi" / "session"; }

fs::path trace_precedente(const fs::path& dossier) { return dossier / "plantage_precedent.txt"; }

Session::Session(const fs::path& dossier) {
  fs::create_directories(dossier);
  fs::permissions(dossier, fs::perms::owner_all, fs::perm_options::replace);
  const fs::path marque = dossier / "session.lock";
  const fs::path trace = dossier / "plantage.txt";
  fd_ = ::open(marque.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // Another run holds it: not ours to judge, nor to write at our exit.
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ < 0) return;
  // A marker just created is empty, so a first run is not taken for one that follows a crash.
  const std::string avant = lire(marque);
  precedente_.anormale = avant.starts_with(EN_COURS);
  if (precedente_.anormale) precedente_.trace = lire(trace);
  // Kept for the support archive: this run's handlers start the trace file again.
  if (std::error_code ec; !precedente_.trace.empty()) fs::rename(trace, trace_precedente(dossier), ec);
  ecrire_marque(fd_, EN_COURS);
  installer_gestionnaires(trace);
}

Session::~Session() {
  // Closing lets the lock go but writes nothing: without terminer the marker still says running.
  if (fd_ >= 0) ::close(fd_);
}

void Session::terminer() {
  if (fd_ >= 0) ecrire_marque(fd_, FIN_NORMALE);
}

void Session::ceder() {
  terminer();
  if (fd_ >= 0) ::close(fd_);
  // With -1 the destructor and a later terminer do nothing, so they cannot overwrite the new run's
  // marker.
  fd_ = -1;
}

std::string resume_trace(const std::string& trace) {
  std::size_t debut = trace.find_first_not_of("\r\n \t");
  if (debut == std::string::npos) return {};
  // Without a line end the length is npos less debut, still far too long, and substr stops at the
  // end of the text.
  return trace.substr(debut, trace.find_first_of("\r\n", debut) - debut);
}

}  // namespace qovi::forms::session_check
