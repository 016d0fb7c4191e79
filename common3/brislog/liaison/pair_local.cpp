#include "brislog/liaison/pair_local.h"

#include "brislog/liaison/connexion.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace common3 {

namespace {

struct Extremite {
  uint32_t adresse = 0;  // as the kernel stores it (network order read as a host integer)
  uint16_t port = 0;
  bool operator==(const Extremite&) const = default;
};

// One row of the kernel's socket table. A full socket has 17 columns; a socket in TIME-WAIT and a
// half-open one have 12 and show root as their owner whoever made them.
struct LigneSocket {
  uid_t uid = 0;
  unsigned long inode = 0;
  bool complete = false;
};

std::optional<Extremite> extremite(int fd, bool pair) {
  sockaddr_storage adresse{};
  socklen_t taille = sizeof adresse;
  auto* brute = reinterpret_cast<sockaddr*>(&adresse);
  if ((pair ? ::getpeername(fd, brute, &taille) : ::getsockname(fd, brute, &taille)) != 0)
    return std::nullopt;
  if (adresse.ss_family != AF_INET) return std::nullopt;
  const auto* v4 = reinterpret_cast<const sockaddr_in*>(&adresse);
  return Extremite{v4->sin_addr.s_addr, ntohs(v4->sin_port)};
}

// "0100007F:1F90" in /proc/net/tcp, or its IPv4-mapped form in /proc/net/tcp6.
std::optional<Extremite> lire_extremite(const std::string& texte) {
  const auto deux_points = texte.find(':');
  if (deux_points == std::string::npos) return std::nullopt;
  std::string adresse = texte.substr(0, deux_points);
  if (adresse.size() == 32) {
    if (adresse.compare(0, 24, "0000000000000000FFFF0000") != 0 &&
        adresse.compare(0, 24, "00000000000000000000FFFF") != 0)
      return std::nullopt;
    adresse = adresse.substr(24);
  }
  if (adresse.size() != 8) return std::nullopt;
  try {
    return Extremite{static_cast<uint32_t>(std::stoul(adresse, nullptr, 16)),
                     static_cast<uint16_t>(std::stoul(texte.substr(deux_points + 1), nullptr, 16))};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<LigneSocket> chercher(const char* table, const Extremite& locale, const Extremite& distante) {
  std::ifstream flux(table);
  std::string ligne;
  std::getline(flux, ligne);  // column titles
  while (std::getline(flux, ligne)) {
    std::istringstream champs(ligne);
    std::vector<std::string> c;
    for (std::string champ; champs >> champ;) c.push_back(champ);
    if (c.size() < 10) continue;
    if (lire_extremite(c[1]) != locale || lire_extremite(c[2]) != distante) continue;
    try {
      return LigneSocket{static_cast<uid_t>(std::stoul(c[7])), std::stoul(c[9]), c.size() >= 17};
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// The socket whose local end is `locale` and remote end `distante`, in either table.
std::optional<LigneSocket> chercher_socket(const Extremite& locale, const Extremite& distante) {
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    if (auto ligne = chercher(table, locale, distante)) return ligne;
  }
  return std::nullopt;
}

// Makes a socket owned by someone else than root when we are root (the owner is taken from the file-system
// user, which Linux keeps per thread), closes it once connected and looks at the owner the table shows.
// Nothing when the closed socket has already become a TIME-WAIT one, which tells nothing.
std::optional<bool> sonder_une_fois() {
  Connexion ecoute(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t taille = sizeof adresse;
  auto* brute = reinterpret_cast<sockaddr*>(&adresse);
  if (!ecoute.ouverte() || ::bind(ecoute.fd(), brute, sizeof adresse) != 0 || ::listen(ecoute.fd(), 1) != 0 ||
      ::getsockname(ecoute.fd(), brute, &taille) != 0)
    return false;
  const uid_t proprietaire = ::geteuid() == 0 ? 65534 : ::geteuid();
  Connexion client;
  std::thread([&] {
    const auto avant = ::syscall(SYS_setfsuid, proprietaire);
    client = Connexion(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    ::syscall(SYS_setfsuid, avant);
  }).join();
  if (!client.ouverte() || ::connect(client.fd(), brute, sizeof adresse) != 0) return false;
  const auto locale = extremite(client.fd(), false);
  const auto distante = extremite(client.fd(), true);
  client.fermer();
  if (!locale || !distante) return false;
  const auto ligne = chercher_socket(*locale, *distante);
  if (!ligne) return false;
  if (!ligne->complete) return std::nullopt;
  return ligne->uid == proprietaire;
}

bool sonder() {
  for (int essai = 0; essai < 20; ++essai) {
    if (auto reponse = sonder_une_fois()) return *reponse;
  }
  return false;
}

}  // namespace

bool proprietaire_des_orphelins_connu() {
  static const bool connu = sonder();
  return connu;
}

std::optional<uid_t> uid_du_pair(int fd) {
  const auto pair = extremite(fd, true);
  const auto locale = extremite(fd, false);
  if (!pair || !locale) return std::nullopt;
  // The sender's own socket: its local end is our peer and its remote end is us.
  const auto ligne = chercher_socket(*pair, *locale);
  if (!ligne || !ligne->complete) return std::nullopt;
  // A socket already left by its process (no inode) shows root on older kernels, whoever made it.
  if (ligne->inode == 0 && ligne->uid == 0 && !proprietaire_des_orphelins_connu()) return std::nullopt;
  return ligne->uid;
}

}  // namespace common3
