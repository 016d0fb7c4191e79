#pragma once
// The taskbar identity of a program started from its sources. Only Windows has one; elsewhere nothing to do.

#include <string_view>

namespace common3 {

void identifiant_windows(std::string_view nom);

}  // namespace common3
