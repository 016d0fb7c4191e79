// Where an album's previews live: a hidden folder inside the photo folder, or a fallback folder under the
// data folder when the photos lie on a medium that cannot be written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qw {

inline constexpr const char* NOM_CACHE = ".qoviweb_album";
inline constexpr const char* SOUS_DOSSIER = "qoviweb_album";
inline constexpr int SECOURS_JOURS = 30;
inline constexpr unsigned FILE_ATTRIBUTE_HIDDEN = 2;

// The local cache, created and hidden; none when the photo folder cannot be written.
std::optional<std::filesystem::path> cache_local(const std::filesystem::path& dossier);

// The fallback cache's path for dossier; creates nothing.
std::filesystem::path cache_secours(const std::filesystem::path& qovidata,
                                    const std::filesystem::path& dossier);

// A name reduced to ASCII letters, digits, "-" and "_", at most 40 characters; "album" when nothing is left.
std::string _ascii(std::string_view texte);

// Hidden attribute: Windows only, nothing elsewhere.
void _cacher(const std::filesystem::path& chemin);

}  // namespace qw
