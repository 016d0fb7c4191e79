/*
 * Loops over write() until the text is used up or a real error stops it, closes the descriptor
 * either way, and only then throws the error it kept.
 */
#include "brislog/envoi/ecriture.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace common3 {

void ecrire_et_fermer(int fd, std::string_view octets, const std::filesystem::path& chemin) {
  int erreur = 0;
  while (!octets.empty()) {
    const ssize_t n = ::write(fd, octets.data(), octets.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      erreur = errno;
      break;
    }
    // write() may take fewer bytes than asked, so the next pass resumes just after them.
    octets.remove_prefix(static_cast<std::size_t>(n));
  }
  // Never retried on EINTR: the descriptor is released whatever close() reports.
  if (::close(fd) != 0 && erreur == 0 && errno != EINTR) erreur = errno;
  if (erreur != 0) {
    throw std::filesystem::filesystem_error("write", chemin,
                                            std::error_code(erreur, std::generic_category()));
  }
}

}  // namespace common3
