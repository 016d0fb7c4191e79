// Approval numbers as the arbiter types them: digits of any script, kept in ASCII.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qovi::forms::federation_import {

// The number in ASCII digits when `texte` is made of decimal digits only (at least one); none otherwise.
std::optional<std::string> numero_ascii(std::string_view texte);

}  // namespace qovi::forms::federation_import
