// Photo folders offered to devices as slideshows, and their numbered registry.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "album/image/cache.h"

namespace qw {

inline const std::array<std::string, 6> EXTENSIONS = {".jpg", ".jpeg", ".png", ".gif", ".webp", ".bmp"};
inline constexpr const char* SUFFIXE = ".apercu";
inline constexpr std::size_t ALBUMS_MAX = 20;

bool est_photo(const std::string& nom);
// Names in natural order ("2" before "10"); empty when the folder cannot be read.
std::vector<std::string> photos(const std::filesystem::path& dossier);

class Album {
 public:
  Album(const std::filesystem::path& dossier, const std::filesystem::path& cache);

  std::filesystem::path dossier, cache;
  std::string nom;

  std::vector<std::pair<std::string, std::string>> lister() const;
  std::optional<std::filesystem::path> apercu(const std::string& nom) const;

 private:
  mutable std::mutex _verrou;
};

class Albums {
 public:
  long ajouter(std::shared_ptr<Album> album);
  std::shared_ptr<Album> lire(long n) const;

 private:
  mutable std::mutex _verrou;
  long _compteur = 0;
  std::map<long, std::shared_ptr<Album>> _albums;
};

// The media type told by a file's first bytes; TYPE_INCONNU when they are no image's.
inline constexpr std::string_view TYPE_INCONNU = "application/octet-stream";
std::string type_image(const std::filesystem::path& chemin);
int nettoyer_secours(const std::filesystem::path& qovidata, int jours = SECOURS_JOURS);

}  // namespace qw
