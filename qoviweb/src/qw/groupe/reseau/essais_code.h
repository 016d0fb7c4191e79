// Wrong group codes offered to any group route, per address: answered one at a time after the wait,
// and an address that keeps guessing is locked out, so that the code cannot be guessed at network speed.
#pragma once

#include <chrono>
#include <map>
#include <string>

namespace qw::groupe {

inline constexpr int CODES_FAUX_MAX = 10;
inline constexpr std::chrono::minutes BLOCAGE_CODE{10};

class EssaisCode {
 public:
  using Horloge = std::chrono::steady_clock;

  bool bloquee(const std::string& adresse, Horloge::time_point maintenant = Horloge::now());
  // False while the address is locked out or its last refusal is not yet answered: a request from
  // it then is refused unchecked (and counted), so that guesses cannot run in parallel.
  bool libre(const std::string& adresse, Horloge::time_point maintenant = Horloge::now());
  // Notes one more wrong code from `adresse` and gives the time its refusal may be answered: the
  // wait after the previous refusal of that address has ended. `bloquee_a_l_instant` tells that this
  // failure locked the address.
  struct Decision {
    Horloge::time_point reponse;
    bool bloquee_a_l_instant = false;
    bool premier = false;  // the first failure since the last right code
  };
  Decision echec(const std::string& adresse, std::chrono::milliseconds attente,
                 Horloge::time_point maintenant = Horloge::now());
  // A right code clears the count of that address.
  void reussite(const std::string& adresse);

 private:
  struct Etat {
    int echecs = 0;
    Horloge::time_point derniere_reponse{};
    Horloge::time_point bloque_jusqua{};
  };
  std::map<std::string, Etat> etats_;
};

}  // namespace qw::groupe
