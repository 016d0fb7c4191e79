// Referee login attempts per address: one pending at a time, and a lock-out after repeated
// failures, so that the password cannot be guessed at network speed.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <string>

namespace qw {

inline constexpr std::chrono::milliseconds DELAI_REFUS_MOT_DE_PASSE{1000};
inline constexpr int ECHECS_MAX = 5;
inline constexpr std::chrono::minutes FENETRE_ECHECS{10};
inline constexpr std::chrono::minutes DUREE_BLOCAGE{1};

class ConnexionsArbitre {
 public:
  using Horloge = std::chrono::steady_clock;

  // Raises the refusal when the address is locked out or already has a login pending.
  void commencer(const std::string& adresse, Horloge::time_point maintenant = Horloge::now());
  void finir(const std::string& adresse, bool reussie, Horloge::time_point maintenant = Horloge::now());

 private:
  struct Etat {
    bool en_cours = false;
    std::deque<Horloge::time_point> echecs;
    Horloge::time_point bloque_jusqua{};
  };
  std::map<std::string, Etat> etats_;
};

}  // namespace qw
