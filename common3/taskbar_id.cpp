#include "taskbar_id.h"

namespace common3 {

void identifiant_windows(std::string_view /*nom*/) {}

}  // namespace common3
