#pragma once
// Writing a whole text into a file that the caller has opened, for the log files and the viewer's saves.

#include <filesystem>
#include <string_view>

namespace common3 {

// Writes every byte of `octets` to `fd`, then closes it, on every way out. The first failure, the close's
// included (a delayed write error may show only there), throws std::filesystem::filesystem_error naming
// `chemin`.
void ecrire_et_fermer(int fd, std::string_view octets, const std::filesystem::path& chemin);

}  // namespace common3
