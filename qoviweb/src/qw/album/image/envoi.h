// Which file goes to a device for an album photo: the photo itself when small and upright, else its
// preview, made once and reused while it is not older than the photo.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace qw {

// Bytes: a larger photo is never sent unchanged.
inline constexpr std::int64_t ORIGINAL_MAX = 600000;

// The photo nom of dossier when a device may have it: a bare name free of control characters and not
// hidden, naming a regular file (links followed) that lies inside the album folder.
std::optional<std::filesystem::path> source_photo(const std::filesystem::path& dossier,
                                                  const std::string& nom);

// A preview is fresh when it is not older than its photo.
bool apercu_a_jour(const std::filesystem::path& cible, std::int64_t mtime_photo_ns);

// The photo itself or its preview cible (made when stale, holding verrou); none when neither can be had.
std::optional<std::filesystem::path> fichier_a_envoyer(const std::filesystem::path& source,
                                                       const std::filesystem::path& cible,
                                                       std::mutex& verrou);

}  // namespace qw
