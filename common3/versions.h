// Version number of the running program.
#pragma once

#include <string>

namespace common3 {

// The version text the build gives (QOVI_NUMERO), "?" when it gives none.
std::string numero_application();

}  // namespace common3
