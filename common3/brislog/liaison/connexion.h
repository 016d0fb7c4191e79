#pragma once
// A TCP connection on the loopback address, owned and closed like any resource.

#include <string_view>

namespace common3 {

class Connexion {
 public:
  Connexion() = default;
  explicit Connexion(int fd) : fd_(fd) {}
  Connexion(Connexion&& autre) noexcept : fd_(autre.fd_) { autre.fd_ = -1; }
  Connexion& operator=(Connexion&& autre) noexcept;
  Connexion(const Connexion&) = delete;
  Connexion& operator=(const Connexion&) = delete;
  ~Connexion() { fermer(); }

  int fd() const { return fd_; }
  bool ouverte() const { return fd_ >= 0; }
  void fermer();

 private:
  int fd_ = -1;
};

// Connects to HOTE:port within `delai_connexion` seconds; later sends give up after `delai_envoi` seconds.
// Throws std::system_error (refused, time-out, port outside 1-65535).
Connexion connecter_local(int port, double delai_connexion, double delai_envoi);

// Sends every byte or throws std::system_error; never raises SIGPIPE.
void envoyer_tout(const Connexion& connexion, std::string_view octets);

}  // namespace common3
