/*
 * Opens TCP connections to the local host with a bounded wait and sends whole buffers over them.
 * connecter_local connects in non-blocking mode, then returns a blocking socket with time limits,
 * which envoyer_tout relies on. A Connexion owns its descriptor, with -1 meaning none, so an
 * exception on the way closes the socket. Failures are thrown as std::system_error through echec.
 */
#include "brislog/liaison/connexion.h"

#include "brislog/constantes.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <string>
#include <system_error>

namespace common3 {

namespace {

// The default argument reads errno at the call, so call it before anything else can change errno.
[[noreturn]] void echec(const char* quoi, int erreur = errno) {
  throw std::system_error(erreur, std::generic_category(), quoi);
}

// Splits seconds into whole seconds and microseconds: 1.5 gives 1 and 500000.
timeval en_timeval(double secondes) {
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(secondes);
  tv.tv_usec = static_cast<suseconds_t>((secondes - static_cast<double>(tv.tv_sec)) * 1e6);
  return tv;
}

}  // namespace

Connexion& Connexion::operator=(Connexion&& autre) noexcept {
  // Without this test, a self-assignment would close the descriptor and lose it.
  if (this != &autre) {
    fermer();
    fd_ = autre.fd_;
    autre.fd_ = -1;
  }
  return *this;
}

void Connexion::fermer() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

Connexion connecter_local(int port, double delai_connexion, double delai_envoi) {
  if (port < 1 || port > 65535) echec("connect", EINVAL);
  // Non-blocking so that connect returns at once with EINPROGRESS and poll below can limit the
  // wait.
  Connexion connexion(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!connexion.ouverte()) echec("socket");
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(static_cast<uint16_t>(port));
  ::inet_pton(AF_INET, std::string(HOTE).c_str(), &adresse.sin_addr);
  if (::connect(connexion.fd(), reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
    if (errno != EINPROGRESS) echec("connect");
    pollfd attente{connexion.fd(), POLLOUT, 0};
    int n;
    do {
      n = ::poll(&attente, 1, static_cast<int>(std::lround(delai_connexion * 1000)));
    } while (n < 0 && errno == EINTR);
    if (n < 0) echec("poll");
    if (n == 0) echec("connect", ETIMEDOUT);
    // poll also reports a refused connection as ready; only SO_ERROR tells success from failure.
    int erreur = 0;
    socklen_t taille = sizeof erreur;
    ::getsockopt(connexion.fd(), SOL_SOCKET, SO_ERROR, &erreur, &taille);
    if (erreur != 0) echec("connect", erreur);
  }
  // Back to blocking mode, because the send and receive time limits set below have no effect on a
  // non-blocking socket.
  const int drapeaux = ::fcntl(connexion.fd(), F_GETFL);
  ::fcntl(connexion.fd(), F_SETFL, drapeaux & ~O_NONBLOCK);
  const timeval tv = en_timeval(delai_envoi);
  ::setsockopt(connexion.fd(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  ::setsockopt(connexion.fd(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  return connexion;
}

void envoyer_tout(const Connexion& connexion, std::string_view octets) {
  if (!connexion.ouverte()) echec("send", ENOTCONN);
  while (!octets.empty()) {
    const ssize_t n = ::send(connexion.fd(), octets.data(), octets.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      // On a blocking socket EAGAIN means that the send time limit ran out, so it is reported as a
      // time-out.
      echec("send", errno == EAGAIN ? ETIMEDOUT : errno);
    }
    // send may take only part of the bytes; the loop goes on with the rest.
    octets.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace common3
