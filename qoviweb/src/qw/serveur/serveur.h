// The companion's server: its own thread and event loop, started and stopped by the window,
// watched through its heartbeat and its background tasks, and the operations of the devices tab.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "album/album.h"
#include "serveur/documents/documents.h"

namespace qw {

class Acces;
class Sessions;
namespace groupe {
class Groupe;
}
class Application;
struct Tache;
struct Etat;

// Every answer is kept and checked against its files at each request: `pointage` and `rondes`, read
// from older settings, no longer change anything.
struct ReglagesCache {
  bool pointage = true;
  bool rondes = false;
  double delai = 10;
};

// A start that gave up waiting for the server thread.
struct DemarrageTropLong : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Serveur {
 public:
  Serveur(Acces& acces, Sessions& sessions, qw::groupe::Groupe& groupe);
  ~Serveur();
  Serveur(const Serveur&) = delete;
  Serveur& operator=(const Serveur&) = delete;

  void demarrer(int port, bool websocket = false, double surveillance = 0, bool libelles_onglets = false,
                std::optional<ReglagesCache> boost = std::nullopt);
  void arreter();
  bool actif() const;
  bool vivant() const;
  double pouls();
  std::vector<std::string> taches_arretees() const;
  std::optional<int> port() const;

  // Devices tab.
  std::pair<std::string, std::string> envoyer_document(const std::filesystem::path& chemin,
                                                       bool defilement = true);
  std::pair<std::string, std::string> envoyer_texte(const std::string& titre, const std::string& texte,
                                                    bool defilement = false);
  std::pair<std::string, std::string> envoyer_album(const std::filesystem::path& dossier,
                                                    const std::filesystem::path& cache, double duree = 8,
                                                    bool aleatoire = false, bool legende = false);
  static std::pair<std::string, std::string> _adresse_document(long n, const std::string& libelle,
                                                               bool defilement);
  void afficher(const std::vector<std::string>& clients, const std::string& url, const std::string& libelle);
  void regler(const std::vector<std::string>& clients, const nlohmann::ordered_json& reglages);
  void deconnecter_arbitres(const std::vector<std::string>& clients);

  Acces& acces;
  Sessions& sessions;
  qw::groupe::Groupe& groupe;
  bool websocket = false;
  // Seconds a start waits for its thread to listen; 0: no limit. A thread still starting then is
  // abandoned: it ends without serving.
  double attente_demarrage = 0;
  Documents documents;
  Albums albums;

 private:
  enum class Ordre { POUSSER, DECONNECTER };
  bool _dans_boucle(Ordre ordre, std::vector<std::string> clients);
  static void _nettoyer_albums();

  std::shared_ptr<Etat> etat_;  // shared with the server thread, which may outlive a stop
  std::optional<std::thread> _thread;
};

}  // namespace qw
