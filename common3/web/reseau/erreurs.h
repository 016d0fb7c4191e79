// The failures of the web layer. Every text is meant for the user and holds no secret.
#pragma once

#include <stdexcept>
#include <string>

namespace common3::web {

// An I/O or network failure: unreachable site, time-out, refused upload, unreadable file.
class ErreurEntreeSortie : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An HTTP error status (404, 500...) with its code; a kind of I/O failure.
class ErreurHttp : public ErreurEntreeSortie {
 public:
  ErreurHttp(long code, const std::string& message) : ErreurEntreeSortie(message), code_(code) {}
  long code() const { return code_; }

 private:
  long code_;
};

// A reply that ended before the size it announced.
class TransfertIncomplet : public ErreurEntreeSortie {
 public:
  using ErreurEntreeSortie::ErreurEntreeSortie;
};

// A site refused a login or an action; a kind of I/O failure.
class PermissionRefusee : public ErreurEntreeSortie {
 public:
  using ErreurEntreeSortie::ErreurEntreeSortie;
};

// Data that cannot be what it should (not JSON, not UTF-8, not a tournament file).
class ErreurValeur : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A character set that the decoder does not know.
class EncodageInconnu : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A download or another long task stopped by the user; not an I/O failure.
class Interruption : public std::runtime_error {
 public:
  Interruption() : std::runtime_error("Téléchargement (ou traitement long) annulé par l'utilisateur.") {}
};

}  // namespace common3::web
