#include "export/heure_locale.h"

#include <ctime>

namespace qovi::db {

std::string maintenant_local(const char* format) {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char tampon[64];
  std::size_t n = std::strftime(tampon, sizeof tampon, format, &local);
  return std::string(tampon, n);
}

}  // namespace qovi::db
