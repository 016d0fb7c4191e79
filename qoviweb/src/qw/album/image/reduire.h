// Making a photo's preview: upright, at most a given side, JPEG unless transparency needs PNG.
#pragma once

#include <filesystem>

namespace qw {

// Largest side of a preview, and of a photo that may be sent unchanged.
inline constexpr int COTE_MAX = 1920;
inline constexpr int QUALITE = 85;
// Decodes allowed at once: each may hold a camera photo's pixels.
inline constexpr int DECODAGES_MAX = 2;
// Decodes running now.
int decodages_en_cours();

// Writes the preview of source at cible through a temporary file; false when the photo cannot be read
// or the preview cannot be saved (cible untouched). A failed final rename is raised.
bool reduire(const std::filesystem::path& source, const std::filesystem::path& cible, int cote = COTE_MAX);

// True when the image decodes and its larger side is at most COTE_MAX.
bool _petite(const std::filesystem::path& source);

// Each writer's own temporary name: the target, the process id and the thread id.
std::filesystem::path chemin_temporaire(const std::filesystem::path& cible);

}  // namespace qw
