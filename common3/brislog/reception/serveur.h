#pragma once
// The viewer's receiving end: the one viewer place of a user, and a loopback server with one thread per
// sender of this user (at most Bornes::connexions at once) feeding the queue that the window drains.

#include "brislog/constantes.h"
#include "brislog/reception/reception.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace common3 {

class Serveur : public std::enable_shared_from_this<Serveur> {
 public:
  // Binds HOTE:port (0: any free port) and listens. Throws std::system_error.
  static std::shared_ptr<Serveur> creer(int port, Bornes bornes = {});

 private:
  struct Cle {
    explicit Cle() = default;
  };

 public:
  Serveur(int port, Bornes bornes, Cle);
  ~Serveur();
  Serveur(const Serveur&) = delete;
  Serveur& operator=(const Serveur&) = delete;

  int port() const { return port_; }
  FileAttente<Enregistrement>& recus() { return reception_->recus(); }

  // Runs the serving loop on a thread named "brislog-serveur".
  void demarrer();
  // Asks the serving loop to end and waits until it has ended.
  void shutdown();
  // Stops serving and releases the listening socket.
  void server_close();

 private:
  void servir();

  void accepter();

  std::shared_ptr<Reception> reception_;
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

}  // namespace common3
