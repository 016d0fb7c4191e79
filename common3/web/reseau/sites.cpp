#include "web/reseau/sites.h"

#include <mutex>

namespace common3::web {

namespace {
std::mutex verrou;
AdressesSites& adresses() {
  static AdressesSites a;
  return a;
}
}  // namespace

AdressesSites adresses_sites() {
  std::lock_guard g(verrou);
  return adresses();
}

void definir_adresses_sites(const AdressesSites& nouvelles) {
  std::lock_guard g(verrou);
  adresses() = nouvelles;
}

}  // namespace common3::web
