/*
 * Chooses the file to send for an album photo. source_photo turns a requested name into a path
 * inside the album, and fichier_a_envoyer then returns that photo or its preview, building the
 * preview under the caller's mutex when it is stale. An empty optional means there is nothing to
 * send.
 */
#include "album/image/envoi.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "album/image/exif.h"
#include "album/image/reduire.h"
#include "fichiers.h"

namespace qw {
namespace fs = std::filesystem;

namespace {

bool nom_nu(const std::string& nom) {
  if (nom.empty() || nom.front() == '.') return false;
  const bool controle = std::any_of(nom.begin(), nom.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
  // A prefix such as "C:" has no slash, yet Windows paths read it as a drive.
  const bool lecteur = nom.size() >= 2 && nom[1] == ':' && std::isalpha(static_cast<unsigned char>(nom[0]));
  return !controle && !lecteur && nom.find_first_of("/\\") == std::string::npos;
}

bool sous(const fs::path& chemin, const fs::path& dossier) {
  // Compares whole path components, so /a/bc is not under /a/b. The folder itself is refused too:
  // at least one component must follow it.
  const auto [fin_dossier, fin_chemin] =
      std::mismatch(dossier.begin(), dossier.end(), chemin.begin(), chemin.end());
  return fin_dossier == dossier.end() && fin_chemin != chemin.end();
}

}  // namespace

std::optional<fs::path> source_photo(const fs::path& dossier, const std::string& nom) {
  if (!nom_nu(nom)) return std::nullopt;
  const fs::path source = dossier / nom;
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) return std::nullopt;
  // A link may stay inside the album; one leading elsewhere would serve any file of the disk.
  const fs::path reel = fs::canonical(source, ec);
  if (ec) return std::nullopt;
  // Both sides are resolved; otherwise an album folder reached through a link would not match its
  // own photos.
  const fs::path racine = fs::canonical(dossier, ec);
  if (ec || !sous(reel, racine)) return std::nullopt;
  return source;
}

bool apercu_a_jour(const fs::path& cible, std::int64_t mtime_photo_ns) {
  const auto s = common3::signature(cible);
  return s && s->mtime_ns >= mtime_photo_ns;
}

std::optional<fs::path> fichier_a_envoyer(const fs::path& source, const fs::path& cible, std::mutex& verrou) {
  const auto photo = common3::signature(source);
  if (!photo) return std::nullopt;
  // Cheapest test first: the size is already known, the orientation needs a bounded read, and
  // _petite runs last.
  if (photo->taille <= ORIGINAL_MAX && orientation(source) == 1 && _petite(source)) return source;
  std::lock_guard garde(verrou);
  // Checked under the lock, so a request that waited finds the preview the previous holder has
  // just made.
  if (apercu_a_jour(cible, photo->mtime_ns)) return cible;
  if (reduire(source, cible)) return cible;
  return std::nullopt;
}

}  // namespace qw
