// One run of the server: the route table, the state its handlers share and the background tasks.
#pragma once

#include <atomic>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/thread_pool.hpp>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fichiers.h"
#include "serveur/fil/attente.h"
#include "serveur/fil/tache.h"
#include "serveur/api/connexions_arbitre.h"
#include "serveur/api/pages_ws.h"
#include "serveur/http/routage.h"

namespace qw {

class Acces;
class Boost;
namespace groupe {
class Groupe;
}
class Sessions;
class Documents;
class Albums;
class Album;

struct Reglages {
  bool websocket = false;
  double surveillance = 0;
  bool libelles_onglets = false;
};

class Application {
 public:
  Application(Boucle boucle, asio::thread_pool& travailleurs, Acces& acces, Sessions& sessions,
              qw::groupe::Groupe& groupe, Reglages reglages, Documents* documents, Albums* albums,
              std::shared_ptr<Boost> boost);

  // Middleware, route, handler, error mapping, reply cache, cookie and reply hook.
  asio::awaitable<Reponse> traiter(Requete& requete);
  // The "/ws" route: the page of an accepted handshake, served until its connection ends.
  asio::awaitable<void> ws_pages(Requete& requete, std::shared_ptr<PageWs> page);
  Pages& pages() { return pages_; }
  bool est_websocket(const Requete& requete) const;
  bool websocket() const { return reglages_.websocket; }
  // Identity and origin of a WebSocket handshake; the refusal to send, if any.
  std::optional<Reponse> refus_ws(Requete& requete);

  void demarrer_taches();  // start half of the watchers' start-up/clean-up step
  void annuler_taches();   // its clean-up half
  asio::awaitable<void> fermer_ws();
  void pousser(const std::vector<std::string>& clients);
  asio::awaitable<void> deconnecter(std::vector<std::string> clients);
  const std::vector<std::shared_ptr<Tache>>& taches() const { return taches_suivies_; }
  asio::io_context& executeur() { return boucle_->contexte(); }
  // After the loop has stopped: the sockets go before the loop that serves them.
  void oublier_pages() { pages_ = Pages(); }
  void prevenir(const std::string& tag, const std::string& quoi, const std::string& client);
  // A device's write whose journal line could not be written: the referees' open pages are told, but
  // for the writing device's, which its answer told.
  void avertir_arbitres(const std::string& tag, const std::string& avertissement, const std::string& auteur);

  std::map<std::string, double> saisies_web;

 private:
  void creer_routes();
  void route(http::verb methode, const std::string& motif, Gestionnaire handler);
  asio::awaitable<Reponse> acheminer(Requete& requete);
  std::optional<Reponse> statique(const Requete& requete) const;

  // Device API (reads, writes, login), documents and albums.
  std::set<std::string> arbitre(const Requete& requete) const;
  asio::awaitable<std::optional<Reponse>> relayer(Requete& requete, const std::string& tag,
                                                  const json* donnees);
  asio::awaitable<Reponse> api_config(Requete& requete);
  asio::awaitable<Reponse> api_joueurs(Requete& requete);
  asio::awaitable<Reponse> api_ronde(Requete& requete);
  asio::awaitable<Reponse> api_joueur(Requete& requete);
  // A device's write: relayed to the tournament's owner when it is another member, else done here
  // with the writer given (device id, referee rights).
  using Ecrivain = std::function<json(const std::string&, const std::set<std::string>&)>;
  asio::awaitable<Reponse> ecrire(Requete& requete, const json& corps, const char* quoi,
                                  const std::string& tag, const Ecrivain& ecrivain);
  asio::awaitable<Reponse> api_resultat(Requete& requete);
  asio::awaitable<Reponse> api_permuter(Requete& requete);
  asio::awaitable<Reponse> api_absence(Requete& requete);
  asio::awaitable<Reponse> api_pointage(Requete& requete);
  asio::awaitable<Reponse> api_commentaire(Requete& requete);
  asio::awaitable<Reponse> api_connexion(Requete& requete);
  asio::awaitable<Reponse> api_deconnexion(Requete& requete);
  asio::awaitable<Reponse> ping(Requete& requete);
  Reponse doc(const Requete& requete) const;
  std::shared_ptr<Album> _album(const Requete& requete) const;
  asio::awaitable<Reponse> api_album(Requete& requete);
  asio::awaitable<Reponse> photo_album(Requete& requete);

  // Watchers.
  void lancer(const std::string& nom, std::function<asio::awaitable<void>()> corps);
  asio::awaitable<void> surveiller();
  asio::awaitable<void> regarder(std::map<std::string, std::optional<common3::Signature>>& signatures);
  asio::awaitable<void> surveiller_annonce();

  Boucle boucle_;
  asio::thread_pool& travailleurs_;
  Acces& acces_;
  Sessions& sessions_;
  qw::groupe::Groupe& groupe_;
  Reglages reglages_;
  Documents* documents_;
  Albums* albums_;
  std::shared_ptr<Boost> boost_;
  Pages pages_;
  std::vector<std::shared_ptr<Tache>> taches_suivies_;
  Routeur routeur_;
  std::vector<std::pair<std::string, std::filesystem::path>> dossiers_statiques_;
  std::string cle_etiquettes_;
  ConnexionsArbitre connexions_;
};

}  // namespace qw
