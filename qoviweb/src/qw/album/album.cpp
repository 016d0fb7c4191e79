/*
 * Lists the photos of a folder with a version for each, finds the preview to send, and keeps a
 * numbered registry of such albums. Names are filtered by extension first, then files by their
 * first bytes, and both the listing and the preview lookup go through these two tests. Listing
 * also deletes previews whose photo is no longer offered. Opening an album renews the date of its
 * cache folder, the date by which old fallback caches are later removed.
 */
#include "album/album.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <set>

#include "album/image/envoi.h"
#include "album/image/ordre_naturel.h"
#include "fichiers.h"
#include "xni/unicode.h"

namespace qw {
namespace fs = std::filesystem;

namespace {

std::string hexa_nombre(std::int64_t n) {
  char tampon[32];
  // The unsigned cast prints a negative time as its two's complement, at most 16 digits, which the
  // buffer holds.
  std::snprintf(tampon, sizeof tampon, "%llx", static_cast<unsigned long long>(n));
  return tampon;
}

}  // namespace

bool est_photo(const std::string& nom) {
  if (nom.empty() || nom.front() == '.') return false;
  // Lowercasing lets "2.JPG" match ".jpg"; a leading dot has already ruled out hidden files.
  const auto bas = common3::xni::minuscules_ascii(nom);
  return std::any_of(EXTENSIONS.begin(), EXTENSIONS.end(),
                     [&](const std::string& e) { return bas.size() > e.size() && bas.ends_with(e); });
}

std::vector<std::string> photos(const fs::path& dossier) {
  std::vector<std::string> noms;
  std::error_code ec;
  for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
    std::error_code ec2;
    const auto nom = it->path().filename().string();
    const bool fichier = it->is_regular_file(ec2);
    // A listing cut short by an error would look like an album that lost photos.
    if (ec2) return {};
    if (est_photo(nom) && fichier) noms.push_back(nom);
  }
  if (ec) return {};
  trier_naturel(noms);
  return noms;
}

Album::Album(const fs::path& dossier_photos, const fs::path& dossier_cache)
    : dossier(fs::absolute(dossier_photos)), cache(dossier_cache) {
  const auto normal = fs::absolute(dossier_photos).lexically_normal();
  // A path ending in a separator has no last component: "/x/Vacances/" takes its name from the
  // parent path, "Vacances".
  nom = (normal.has_filename() ? normal : normal.parent_path()).filename().string();
  fs::create_directories(cache);
  std::error_code ec;
  // A failure to renew the date is ignored, whereas a cache that cannot be created throws on the
  // line above.
  fs::last_write_time(cache, fs::file_time_type::clock::now(), ec);
}

std::vector<std::pair<std::string, std::string>> Album::lister() const {
  std::vector<std::pair<std::string, std::string>> liste;
  std::set<std::string> presents;
  for (const auto& nom_photo : photos(dossier)) {
    // A file that is no image (a page named .jpg) is never served: it is not offered either.
    if (type_image(dossier / nom_photo) == TYPE_INCONNU) continue;
    if (auto s = common3::signature(dossier / nom_photo)) {
      // The version changes with the photo's date or size: a time of 255 ns and a size of 16 bytes
      // give "ff-10".
      liste.emplace_back(nom_photo, hexa_nombre(s->mtime_ns) + "-" + hexa_nombre(s->taille));
      presents.insert(nom_photo);
    }
  }
  std::error_code ec;
  for (fs::directory_iterator it(cache, ec), fin; !ec && it != fin; it.increment(ec)) {
    const auto n = it->path().filename().string();
    if (n.ends_with(SUFFIXE) && !presents.contains(n.substr(0, n.size() - std::string(SUFFIXE).size()))) {
      std::error_code ec2;
      fs::remove(it->path(), ec2);
    }
  }
  return liste;
}

std::optional<fs::path> Album::apercu(const std::string& nom_photo) const {
  if (!est_photo(nom_photo)) return std::nullopt;
  const auto source = source_photo(dossier, nom_photo);
  if (!source || type_image(*source) == TYPE_INCONNU) return std::nullopt;
  return fichier_a_envoyer(*source, cache / (nom_photo + SUFFIXE), _verrou);
}

long Albums::ajouter(std::shared_ptr<Album> album) {
  std::lock_guard verrou(_verrou);
  // Numbers start at 1 and are not reused, so the map's first entry is the oldest album. Past
  // ALBUMS_MAX it leaves the registry, but a caller still holding its pointer keeps it alive.
  const long n = ++_compteur;
  _albums[n] = std::move(album);
  while (_albums.size() > ALBUMS_MAX) _albums.erase(_albums.begin());
  return n;
}

std::shared_ptr<Album> Albums::lire(long n) const {
  std::lock_guard verrou(_verrou);
  auto it = _albums.find(n);
  return it == _albums.end() ? nullptr : it->second;
}

std::string type_image(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::string t(12, '\0');
  f.read(t.data(), 12);
  // Cut to the bytes really read: a missing or empty file leaves an empty text that matches no
  // signature.
  t.resize(static_cast<std::size_t>(f.gcount()));
  if (t.starts_with("\xFF\xD8\xFF")) return "image/jpeg";
  if (t.starts_with("\x89PNG\r\n\x1A\n")) return "image/png";
  if (t.starts_with("GIF8")) return "image/gif";
  if (t.starts_with("RIFF") && t.size() >= 12 && t.substr(8, 4) == "WEBP") return "image/webp";
  if (t.starts_with("BM")) return "image/bmp";
  return std::string(TYPE_INCONNU);
}

int nettoyer_secours(const fs::path& qovidata, int jours) {
  const auto limite = fs::file_time_type::clock::now() - std::chrono::hours(24) * jours;
  int retires = 0;
  std::error_code ec;
  for (fs::directory_iterator it(qovidata / SOUS_DOSSIER, ec), fin; !ec && it != fin; it.increment(ec)) {
    std::error_code ec2;
    // is_directory follows links, so a link to a folder has to be ruled out separately.
    if (!it->is_directory(ec2) || it->is_symlink(ec2)) continue;
    const auto t = it->last_write_time(ec2);
    if (ec2 || t >= limite) continue;
    fs::remove_all(it->path(), ec2);
    if (!ec2) ++retires;
  }
  return retires;
}

}  // namespace qw
