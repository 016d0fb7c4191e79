/*
 * Listens on a loopback port for this user's log senders and hands each accepted connection to its
 * own detached thread, which feeds a shared Reception. ouvrir_serveur first gives way to a
 * recorded viewer that still runs, otherwise binds a port, records it and starts the loop. The
 * loop thread keeps the Serveur alive, so dropping the last outside reference does not stop it:
 * shutdown or server_close must be called. mutex_ guards en_service_, and a byte in a pipe wakes
 * the loop to end. Connection threads hold only the Reception and may outlive the server.
 */
#include "brislog/reception/serveur.h"

#include "brislog/liaison/connexion.h"
#include "brislog/liaison/pair_local.h"
#include "brislog/liaison/rendezvous.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

#include <fmt/format.h>

namespace common3 {

namespace {

[[noreturn]] void echec(const char* quoi) { throw std::system_error(errno, std::generic_category(), quoi); }

}  // namespace

std::shared_ptr<Serveur> Serveur::creer(int port, Bornes bornes) {
  return std::make_shared<Serveur>(port, bornes, Cle{});
}

Serveur::Serveur(int port, Bornes bornes, Cle) : reception_(std::make_shared<Reception>(bornes)) {
  // No SO_REUSEADDR: binding is exclusive, so a port held by another viewer stays its own.
  ecoute_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (ecoute_ < 0) echec("socket");
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(static_cast<uint16_t>(port));
  ::inet_pton(AF_INET, std::string(HOTE).c_str(), &adresse.sin_addr);
  // The cast to uint16_t above would turn 70000 into 4464, so a port out of range is refused here
  // before bind can take the wrong one.
  const bool valide = port >= 0 && port <= 65535;
  if (!valide) errno = EINVAL;
  if (!valide || ::bind(ecoute_, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 ||
      ::listen(ecoute_, 5) != 0 || ::pipe2(reveil_, O_CLOEXEC) != 0) {
    // A constructor that throws runs no destructor, so the descriptors are closed here; errno is
    // saved first because closing may change it.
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
    // Set before the thread exists, so a shutdown called straight after waits for the loop instead
    // of returning early.
    en_service_ = true;
  }
  std::thread([moi = shared_from_this()] { moi->servir(); }).detach();
}

void Serveur::servir() {
  pthread_setname_np(pthread_self(), "brislog-serveur");
  bool plein = false;
  for (;;) {
    // At the bound the listening socket is not watched: new senders wait in its backlog.
    const bool plein_avant = plein;
    plein = reception_->connexions() >= reception_->bornes().connexions;
    if (plein && !plein_avant) reception_->signaler(Reception::Limite::connexions);
    // poll skips a negative descriptor. When full, nothing signals that a sender has left, so the
    // short 50 ms timeout is what lets the count be read again.
    pollfd attente[2] = {{plein ? -1 : ecoute_, POLLIN, 0}, {reveil_[0], POLLIN, 0}};
    const int n = ::poll(attente, 2, plein ? 50 : 500);
    if (n < 0 && errno != EINTR) break;
    // The wake-up byte is never read, so stopping is final: a loop started after shutdown ends at
    // its first poll.
    if (attente[1].revents != 0) break;
    if (n > 0 && (attente[0].revents & POLLIN) != 0) accepter();
  }
  std::lock_guard verrou(mutex_);
  en_service_ = false;
  condition_.notify_all();
}

void Serveur::accepter() {
  Connexion connexion(::accept4(ecoute_, nullptr, nullptr, SOCK_CLOEXEC));
  // Checked at once: once a loopback sender has closed, the kernel no longer shows its owner, and a sender
  // that wrote and closed before this check cannot be told from another user's. Once passed, a connection
  // is read to its end.
  if (!connexion.ouverte() || uid_du_pair(connexion.fd()) != ::getuid()) return;
  // Counted here and not in the thread, so that the loop's next test of the bound already includes
  // this connection.
  reception_->connexion_ouverte();
  std::thread([connexion = std::move(connexion), reception = reception_]() mutable {
    reception->lire_connexion(connexion.fd());
    connexion.fermer();
    reception->connexion_fermee();
  }).detach();
}

void Serveur::shutdown() {
  std::unique_lock verrou(mutex_);
  if (reveil_[1] >= 0) {
    const char c = 0;
    [[maybe_unused]] auto ignore = ::write(reveil_[1], &c, 1);
  }
  condition_.wait(verrou, [&] { return !en_service_; });
}

void Serveur::server_close() {
  shutdown();
  std::lock_guard verrou(mutex_);
  // The loop has ended by now, so it cannot poll a descriptor number that the system has given to
  // something else. The -1 makes a second call close nothing.
  for (int* fd : {&ecoute_, &reveil_[0], &reveil_[1]}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

bool processus_actif(long pid) {
  if (pid <= 0 || pid > 0x3fffffff) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0) return false;  // EPERM: another user's process, not our viewer
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string contenu((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto fin_nom = contenu.rfind(')');
  // A process that has ended but was not yet reaped still answers kill; its state Z makes it
  // inactive. When stat cannot be read, the process counts as active.
  return fin_nom == std::string::npos || contenu.size() < fin_nom + 3 || contenu[fin_nom + 2] != 'Z';
}

bool montrer(int port) {
  try {
    Connexion connexion = connecter_local(port, 1.0, 1.0);
    envoyer_tout(connexion, "{\"cmd\": \"montrer\"}\n");
    // Keep our end open until the viewer has read us: it checks who we are while we are still there.
    ::shutdown(connexion.fd(), SHUT_WR);
    char c;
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
    const long numero = pid != info->end() && pid->is_number_integer() ? pid->get<long>() : 0;
    if (processus_actif(numero)) {
      // A hidden start gives way without asking the running viewer to show itself.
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
    if (cachee || (impose && montrer(*impose))) return {nullptr, std::string(AUTRE)};
    return {nullptr, std::string(AUCUN_PORT)};
  }
  // The socket already listens, so a sender that reads the recorded port before the loop starts
  // waits in the backlog.
  enregistrer_port(serveur->port());
  serveur->demarrer();
  return {serveur, {}};
}

}  // namespace common3
