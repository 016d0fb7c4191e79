/*
 * Turns a file's status into a change marker, words disk errors for the user, finds the data
 * folder and holds an flock lock. The first three keep no state, while a lock object owns one
 * descriptor from construction to destruction. A failed status call comes back as an empty
 * optional; a lock that can't be taken throws.
 */
#include "fichiers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace common3 {

namespace fs = std::filesystem;

std::optional<Signature> signature(const fs::path& chemin) {
  struct stat st {};
  if (::stat(chemin.c_str(), &st) != 0) return std::nullopt;
  const std::int64_t ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  return Signature{ns, static_cast<std::int64_t>(st.st_size)};
}

std::string cause_en_clair(const std::error_code& ec) {
  const auto est = [&](std::errc e) { return ec == std::make_error_condition(e); };
  std::string quoi;
  // std::errc has no member for EDQUOT, so it is matched by raw value.
  if (est(std::errc::no_space_on_device) || ec.value() == EDQUOT)
    quoi = "disque plein";
  else if (est(std::errc::read_only_file_system))
    quoi = "dossier ou support en lecture seule";
  else if (est(std::errc::permission_denied) || est(std::errc::operation_not_permitted))
    quoi = "accès refusé (droits du fichier ou du dossier)";
  else if (est(std::errc::no_such_file_or_directory) || est(std::errc::not_a_directory))
    quoi = "dossier introuvable";
  else
    quoi = "erreur de lecture ou d'écriture sur le disque";
  return ec ? quoi + " (" + ec.message() + ")" : quoi;
}

fs::path dossier_donnees() {
  // A variable that is set but empty counts as unset, and the search moves on.
  for (const char* nom : {"APPDATA", "XDG_DATA_HOME"})
    if (const char* v = std::getenv(nom); v && *v) return v;
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : "") / ".local" / "share";
}

Verrou::Verrou(const fs::path& fichier_verrou) {
  // Read-only is enough for flock, and lets a user who may not write the lock file still take it.
  fd_ = ::open(fichier_verrou.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0)
    throw std::system_error(errno, std::generic_category(),
                            "impossible de créer le verrou « " + fichier_verrou.string() + " »");
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    // close may overwrite errno, so it is saved first. The destructor doesn't run when a
    // constructor throws, hence the close by hand.
    const int err = errno;
    ::close(fd_);
    throw std::system_error(err, std::generic_category(),
                            "impossible de verrouiller « " + fichier_verrou.string() + " »");
  }
}

// Closing the descriptor releases the flock; the lock file stays on disk.
Verrou::~Verrou() { ::close(fd_); }

}  // namespace common3
