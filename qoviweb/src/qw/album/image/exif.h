// Orientation a camera notes in a JPEG's Exif block, read without decoding the picture.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace qw {

// Bytes of a photo searched for the Exif block.
inline constexpr std::size_t EXIF_OCTETS_MAX = 131072;
// Directory entries walked at most: real directories hold a few dozen.
inline constexpr std::size_t EXIF_ENTREES_MAX = 4096;

// 1 to 8 as the Exif Orientation tag; 1 when none can be read.
int orientation(const std::filesystem::path& chemin);
int orientation_jpeg(std::string_view donnees);
int _orientation_tiff(std::string_view t);

}  // namespace qw
