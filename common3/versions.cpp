#include "versions.h"

namespace common3 {

std::string numero_application() {
#ifdef QOVI_NUMERO
  std::string numero = QOVI_NUMERO;
  return numero.empty() ? "?" : numero;
#else
  return "?";
#endif
}

}  // namespace common3
