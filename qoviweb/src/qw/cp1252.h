// Windows-1252 text (banners and documents typed on the original platform) as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace qw {

// Bytes the code page leaves undefined become U+FFFD.
std::string depuis_cp1252(std::string_view octets);

}  // namespace qw
