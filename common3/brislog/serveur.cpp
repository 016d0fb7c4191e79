/*
 * Accepts loopback connections from the current user's programs and turns their lines of JSON into
 * records, written to log files and queued for the window. The peer's owner is found by looking up
 * the connection's two ends in the kernel's TCP tables, before a thread is given to it. Each
 * connection thread shares ownership of the queue, so it can go on after the Serveur is gone.
 * demarrer starts one loop thread that also holds the Serveur; shutdown wakes it through a pipe
 * and waits until en_service_ is false, and server_close closes the descriptors after that.
 */
#include "brislog/serveur.h"

#include "brislog/connexion.h"
#include "brislog/fichier.h"
#include "brislog/rendezvous.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include <fmt/format.h>

namespace common3 {

namespace {

[[noreturn]] void echec(const char* quoi) { throw std::system_error(errno, std::generic_category(), quoi); }

struct Extremite {
  uint32_t adresse = 0;  // as the kernel stores it (network order read as a host integer)
  uint16_t port = 0;
  bool operator==(const Extremite&) const = default;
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
    // The kernel prints an IPv6 address as four 32-bit words in host order, so the FFFF mark of a
    // mapped address reads FFFF0000 or 0000FFFF depending on the machine. The last 8 digits are
    // the IPv4 address.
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

std::optional<uid_t> chercher_uid(const char* table, const Extremite& locale, const Extremite& distante) {
  std::ifstream flux(table);
  std::string ligne;
  std::getline(flux, ligne);  // column titles
  while (std::getline(flux, ligne)) {
    std::istringstream champs(ligne);
    std::vector<std::string> c;
    for (std::string champ; champs >> champ && c.size() < 10;) c.push_back(champ);
    if (c.size() < 10) continue;
    // Columns 1 and 2 are the local and remote ends, 7 the uid and 9 the inode. An end that cannot
    // be read is an empty optional, equal to no real end, so its row is skipped.
    if (lire_extremite(c[1]) != locale || lire_extremite(c[2]) != distante) continue;
    if (c[9] == "0") return std::nullopt;  // a socket already left by its process: its owner is unknown
    return static_cast<uid_t>(std::stoul(c[7]));
  }
  return std::nullopt;
}

}  // namespace

std::optional<uid_t> uid_du_pair(int fd) {
  const auto pair = extremite(fd, true);
  const auto locale = extremite(fd, false);
  if (!pair || !locale) return std::nullopt;
  // The sender's own socket: its local end is our peer and its remote end is us.
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    // An IPv6 socket that reaches us through a mapped address is listed in tcp6 alone, hence the
    // second table.
    if (auto uid = chercher_uid(table, *pair, *locale)) return uid;
  }
  return std::nullopt;
}

void lire_connexion(int fd, FileAttente<Enregistrement>& recus) {
  // Holds bytes received but not yet handled, possibly several lines or part of one. At most
  // LIGNE_MAX bytes are in it when recv is called, so it never holds more than LIGNE_MAX + 65536.
  std::string tampon;
  bool fin = false;
  char morceau[65536];
  for (;;) {
    // One line: up to its LF, or LIGNE_MAX + 1 bytes, or what is left when the sender closes.
    std::size_t longueur = 0;
    for (;;) {
      const auto lf = tampon.find('\n');
      if (lf != std::string::npos && lf + 1 <= LIGNE_MAX + 1) {
        longueur = lf + 1;
        break;
      }
      if (tampon.size() >= LIGNE_MAX + 1) {
        longueur = LIGNE_MAX + 1;
        break;
      }
      // What is left without an LF is still handled as a line; once nothing is left, the length 0
      // ends the function.
      if (fin) {
        longueur = tampon.size();
        break;
      }
      const ssize_t n = ::recv(fd, morceau, sizeof morceau, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        fin = true;
        continue;
      }
      tampon.append(morceau, static_cast<std::size_t>(n));
    }
    if (longueur == 0) return;
    const std::string ligne = tampon.substr(0, longueur);
    tampon.erase(0, longueur);
    // The count includes the LF: if LIGNE_MAX were 10, a line of 9 characters and its LF would
    // pass, while a piece of 11 bytes is dropped without being parsed.
    if (ligne.size() > LIGNE_MAX) continue;
    // The last argument turns parse exceptions off: bad JSON gives a discarded value, which
    // is_object refuses. So one bad line does not end the connection.
    auto valeur = Enregistrement::parse(reparer_utf8(ligne), nullptr, false);
    if (!valeur.is_object()) continue;
    if (!valeur.contains("cmd")) {
      try {
        ecrire_fichier(valeur);
      } catch (...) {
        // the record is still shown
      }
    }
    recus.mettre(std::move(valeur));
  }
}

std::shared_ptr<Serveur> Serveur::creer(int port) { return std::make_shared<Serveur>(port, Cle{}); }

Serveur::Serveur(int port, Cle) : recus_(std::make_shared<FileAttente<Enregistrement>>()) {
  // No SO_REUSEADDR: binding is exclusive, so a port held by another viewer stays its own.
  ecoute_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (ecoute_ < 0) echec("socket");
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(static_cast<uint16_t>(port));
  ::inet_pton(AF_INET, std::string(HOTE).c_str(), &adresse.sin_addr);
  const bool valide = port >= 0 && port <= 65535;
  if (!valide) errno = EINVAL;
  if (!valide || ::bind(ecoute_, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 ||
      ::listen(ecoute_, 5) != 0 || ::pipe2(reveil_, O_CLOEXEC) != 0) {
    const int erreur = errno;
    server_close();
    throw std::system_error(erreur, std::generic_category(), fmt::format("bind {}:{}", HOTE, port));
  }
  socklen_t taille = sizeof adresse;
  ::getsockname(ecoute_, reinterpret_cast<sockaddr*>(&adresse), &taille);
  port_ = ntohs(adresse.sin_port);
}

Serveur::~Serveur() { server_close(); }

void Serveur::demarrer() {
  {
    std::lock_guard verrou(mutex_);
    if (en_service_ || ecoute_ < 0) return;
    en_service_ = true;
  }
  std::thread([moi = shared_from_this()] { moi->servir(); }).detach();
}

void Serveur::servir() {
  pthread_setname_np(pthread_self(), "brislog-serveur");
  const uid_t moi = ::getuid();
  for (;;) {
    pollfd attente[2] = {{ecoute_, POLLIN, 0}, {reveil_[0], POLLIN, 0}};
    const int n = ::poll(attente, 2, 500);
    if (n < 0 && errno != EINTR) break;
    if (attente[1].revents != 0) break;
    if (n <= 0 || (attente[0].revents & POLLIN) == 0) continue;
    const int fd = ::accept4(ecoute_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Loopback ports are shared by every user of the machine: only this user's programs are heard.
    if (uid_du_pair(fd) != moi) {
      ::close(fd);
      continue;
    }
    std::thread([fd, recus = recus_] {
      lire_connexion(fd, *recus);
      ::close(fd);
    }).detach();
  }
  std::lock_guard verrou(mutex_);
  en_service_ = false;
  condition_.notify_all();
}

void Serveur::shutdown() {
  std::unique_lock verrou(mutex_);
  if (reveil_[1] >= 0) {
    const char c = 0;
    [[maybe_unused]] auto ignore = ::write(reveil_[1], &c, 1);
  }
  // Returns at once when no loop runs. It must not be called from the loop's own thread, which
  // would wait for itself.
  condition_.wait(verrou, [&] { return !en_service_; });
}

void Serveur::server_close() {
  shutdown();
  std::lock_guard verrou(mutex_);
  for (int* fd : {&ecoute_, &reveil_[0], &reveil_[1]}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

bool processus_actif(long pid) {
  // kill gives 0 and negative numbers a meaning of their own, process groups, so they must not
  // reach it.
  if (pid <= 0 || pid > 0x3fffffff) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0) return false;  // EPERM: another user's process, not our viewer
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string contenu((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The name stands in parentheses and may itself contain one: in "12 (a) b) S" only the last
  // marks its end, and the state letter is two characters further.
  const auto fin_nom = contenu.rfind(')');
  return fin_nom == std::string::npos || contenu.size() < fin_nom + 3 || contenu[fin_nom + 2] != 'Z';
}

bool montrer(int port) {
  try {
    Connexion connexion = connecter_local(port, 1.0, 1.0);
    envoyer_tout(connexion, "{\"cmd\": \"montrer\"}\n");
    // Keep our end open until the viewer has read us: it checks who we are while we are still there.
    ::shutdown(connexion.fd(), SHUT_WR);
    char c;
    // The viewer closes its end once it has read ours to the end, which ends this loop; an error
    // ends it too, and the result is still true.
    while (::recv(connexion.fd(), &c, 1, 0) > 0) {
    }
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

std::string message_aucun_port() {
  const auto impose = port_impose();
  const std::string plage =
      impose ? std::to_string(*impose) : fmt::format("{} à {}", PORT, PORT + NB_PORTS - 1);
  return fmt::format(
      "Aucun port libre pour la visionneuse ({}:{}).\nChoisir un autre port avec la variable "
      "d'environnement BRISLOG_PORT.",
      HOTE, plage);
}

Ouverture ouvrir_serveur(bool cachee, int premier, int nb) {
  const auto impose = port_impose();
  const auto info = lire_port();
  if (!impose && info) {
    const auto pid = info->find("pid");
    // A missing or non-integer pid becomes 0, which processus_actif refuses, so the record is then
    // ignored.
    const long numero = pid != info->end() && pid->is_number_integer() ? pid->get<long>() : 0;
    if (processus_actif(numero)) {
      if (cachee) return {nullptr, std::string(AUTRE)};
      const auto port = (*info)["port"].get<long long>();
      if (port > 0 && port <= 65535 && montrer(static_cast<int>(port))) return {nullptr, std::string(AUTRE)};
    }
  }
  std::vector<int> candidats;
  if (impose) {
    candidats.push_back(*impose);
  } else {
    for (int i = 0; i < nb; ++i) candidats.push_back(premier + i);
  }
  std::shared_ptr<Serveur> serveur;
  for (int port : candidats) {
    try {
      serveur = Serveur::creer(port);
      break;
    } catch (const std::system_error&) {
    }
  }
  if (!serveur) {
    // An imposed port that is taken may be held by a viewer: if it takes the request to show
    // itself, this start gives way to it.
    if (cachee || (impose && montrer(*impose))) return {nullptr, std::string(AUTRE)};
    return {nullptr, std::string(AUCUN_PORT)};
  }
  enregistrer_port(serveur->port());
  serveur->demarrer();
  return {serveur, {}};
}

}  // namespace common3
