// Referee login attempts per address and per device: one pending at a time per address, and a
// lock-out after repeated failures, so that the password cannot be guessed at network speed. A hall's
// Wi-Fi is one address: while other devices' failures lock it, a device that has not failed still gets
// a few attempts per lock-out (device ids are made up at will, so those are counted per address too).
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

  // Raises the refusal when device `appareil` at `adresse` may not try now: it failed ECHECS_MAX times
  // lately, or the address is locked out and the device failed lately or the address's attempts
  // during this lock-out are spent, or the address already has a login pending.
  void commencer(const std::string& adresse, const std::string& appareil,
                 Horloge::time_point maintenant = Horloge::now());
  void finir(const std::string& adresse, const std::string& appareil, bool reussie,
             Horloge::time_point maintenant = Horloge::now());

 private:
  struct Etat {
    bool en_cours = false;
    std::deque<Horloge::time_point> echecs;
    Horloge::time_point bloque_jusqua{};
    // Failures of devices that had not failed, during the current lock-out of the address.
    int pendant_blocage = 0;
  };
  static void oublier_anciens(Etat& etat, Horloge::time_point maintenant);
  std::map<std::string, Etat> etats_;
  // Per device ("address\ndevice"): its own failures and lock-out.
  std::map<std::string, Etat> appareils_;
};

}  // namespace qw
