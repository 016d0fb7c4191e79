#pragma once
// The viewer's receiving end: the one viewer place of a user, a loopback server with one thread per
// sender, and the queue of received records that the window drains.

#include "brislog/constantes.h"
#include "brislog/file_attente.h"
#include "brislog/json_ligne.h"

#include <sys/types.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace common3 {

class Serveur : public std::enable_shared_from_this<Serveur> {
 public:
  // Binds HOTE:port (0: any free port) and listens. Throws std::system_error.
  static std::shared_ptr<Serveur> creer(int port);

 private:
  struct Cle {
    explicit Cle() = default;
  };

 public:
  Serveur(int port, Cle);
  ~Serveur();
  Serveur(const Serveur&) = delete;
  Serveur& operator=(const Serveur&) = delete;

  int port() const { return port_; }
  FileAttente<Enregistrement>& recus() { return *recus_; }

  // Runs the serving loop on a thread named "brislog-serveur".
  void demarrer();
  // Asks the serving loop to end and waits until it has ended.
  void shutdown();
  // Stops serving and releases the listening socket.
  void server_close();

 private:
  void servir();

  std::shared_ptr<FileAttente<Enregistrement>> recus_;
  int ecoute_ = -1;
  int reveil_[2] = {-1, -1};
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable condition_;
  bool en_service_ = false;
};

struct Ouverture {
  std::shared_ptr<Serveur> serveur;
  std::string motif;  // AUTRE or AUCUN_PORT when there is no server
};

// Takes the one viewer place of this user, or gives way to the viewer that holds it.
// `premier` and `nb` give the port range tried when no port is imposed.
Ouverture ouvrir_serveur(bool cachee, int premier = PORT, int nb = NB_PORTS);
std::string message_aucun_port();
bool montrer(int port);
bool processus_actif(long pid);

// The owner of the process at the other end of a loopback connection, found in the kernel's socket table.
std::optional<uid_t> uid_du_pair(int fd);

// Reads one connection line by line until the sender closes it; what a viewer connection thread runs.
void lire_connexion(int fd, FileAttente<Enregistrement>& recus);

}  // namespace common3
