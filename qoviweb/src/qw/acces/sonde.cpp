#include "acces/sonde.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <utility>

namespace qw {

namespace {

// SQLite's lock bytes (os_unix.c): a reader takes a shared lock on the pending byte, then on the
// shared range; a writer about to commit holds them exclusively.
constexpr off_t OCTET_EN_ATTENTE = 0x40000000;
constexpr off_t PREMIER_PARTAGE = OCTET_EN_ATTENTE + 2;
constexpr off_t TAILLE_PARTAGE = 510;
constexpr off_t POSITION_COMPTEUR = 24;

bool pris_ailleurs(int descripteur, off_t debut, off_t longueur) {
  struct flock verrou {};
  verrou.l_type = F_RDLCK;
  verrou.l_whence = SEEK_SET;
  verrou.l_start = debut;
  verrou.l_len = longueur;
  return fcntl(descripteur, F_GETLK, &verrou) == 0 && verrou.l_type != F_UNLCK;
}

}  // namespace

std::shared_ptr<const Sonde> Sonde::de(const std::filesystem::path& chemin) {
  static std::mutex verrou;
  static std::map<std::pair<dev_t, ino_t>, std::shared_ptr<const Sonde>> gardees;
  std::lock_guard garde(verrou);
  struct stat etat {};
  if (::stat(chemin.c_str(), &etat) != 0) return std::make_shared<const Sonde>(-1);
  if (auto it = gardees.find({etat.st_dev, etat.st_ino}); it != gardees.end()) return it->second;
  const int descripteur = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (descripteur < 0) return std::make_shared<const Sonde>(-1);
  // Never closed, even when a rename slipped in between: see above.
  if (fstat(descripteur, &etat) != 0) return std::make_shared<const Sonde>(descripteur);
  auto sonde = std::make_shared<const Sonde>(descripteur);
  gardees.try_emplace({etat.st_dev, etat.st_ino}, sonde);
  return sonde;
}

bool Sonde::verrouille_ailleurs() const {
  if (descripteur_ < 0) return false;
  return pris_ailleurs(descripteur_, OCTET_EN_ATTENTE, 1) ||
         pris_ailleurs(descripteur_, PREMIER_PARTAGE, TAILLE_PARTAGE);
}

std::optional<std::uint32_t> Sonde::compteur() const {
  unsigned char octets[4];
  if (descripteur_ < 0 || pread(descripteur_, octets, sizeof octets, POSITION_COMPTEUR) != sizeof octets)
    return std::nullopt;
  return (std::uint32_t{octets[0]} << 24) | (std::uint32_t{octets[1]} << 16) |
         (std::uint32_t{octets[2]} << 8) | octets[3];
}

}  // namespace qw
