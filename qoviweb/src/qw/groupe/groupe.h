// The server group of the web companion: several companions of one venue, one per PC, serving one set
// of pages. Each member owns the tournaments of its own event; the group object knows the other
// members, their tournaments and clocks, and keeps that state in a file beside the event file.
// Network-free here: the polling, relaying and routes hand what they receive to the operations below.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/steady_timer.hpp>

#include "acces/acces.h"
#include "groupe/fichier_etat.h"
#include "groupe/membre.h"
#include "groupe/reseau/client_http.h"
#include "groupe/reseau/essais_code.h"
#include "serveur/fil/boucle.h"
#include "serveur/fil/tache.h"
#include "serveur/http/reponse_json.h"

namespace qw {
class Sessions;
}

namespace qw::groupe {

// What the group routes need of an incoming request between members.
struct AppelMembre {
  std::string groupe;  // H_GROUPE
  std::string code;    // H_CODE, still percent-encoded
  std::string membre;  // H_MEMBRE
  std::string nom;     // H_NOM, still percent-encoded
  std::string port;    // H_PORT
  std::string adresse_distante;
  std::string chemin;
};

struct Authentification {
  bool accepte = false;
  bool membre_ajoute = false;
};

// A device request to hand to the member that owns its tournament.
struct AppelRelais {
  boost::beast::http::verb methode = boost::beast::http::verb::get;
  std::string cible;     // path and query as received
  std::string appareil;  // device name, not encoded
  std::optional<Json> donnees;
  std::string client;
  bool arbitre = false;
};

using Joueurs = std::pair<std::vector<Json>, std::vector<std::string>>;
using AjoutRoute = std::function<void(boost::beast::http::verb, const std::string&, Gestionnaire)>;

class Groupe {
 public:
  explicit Groupe(Acces& acces);

  bool actif() const;
  // Reads the group state of the event just loaded; no group when its file does not exist.
  void charger_evenement(const common3::Evenement& ev);
  // Writes (or, outside a group, deletes) the state file; failures are logged, not raised.
  void _enregistrer();
  void _vider();

  std::set<std::string> _tags_locaux() const;
  // Tags held by two members or more, this companion included.
  std::set<std::string> _conflits() const;
  // The member holding `tag` for another member's tournament; none for a local, conflicting or unknown tag.
  std::optional<Membre> proprietaire(const std::string& tag) const;
  // The tournaments list of /api/config.
  Json tournois(const Json& locaux, const EnsembleTags& arbitre, bool protege) const;
  // The member whose clock is the group's time.
  Membre reference() const;
  double ecart_groupe() const;
  double heure() const;
  Tags tags_distants() const;
  Json adresses() const;
  // Copy of the state for the window: group, this companion, members in display order, conflicts.
  Json instantane() const;
  // The reply of GET /groupe/etat.
  Json _etat(const std::string& vu = {}) const;
  std::string _empreinte() const;
  void _comparer(Membre& m, const std::string& empreinte_membre);
  std::vector<std::pair<std::string, std::string>> _entetes() const;
  // Whether a request comes from a member of this group; notes the sender as online when it does.
  Authentification authentifier(const AppelMembre& appel);
  // The same for a request received by the server; a request carrying this companion's own member
  // id comes from a copy of its event folder and is refused.
  Authentification authentifier(const Requete& requete);

  // A poll of member `id` sent at `depart` and answered at `arrivee` with `reponse` (none: no answer).
  void _resultat_sondage(const std::string& id, const std::optional<Json>& reponse, double depart,
                         double arrivee);
  // An announcement (arrival, departure, change) sent by member `expediteur`, reached from
  // `adresse_connexion` ("ip:port" of the connection and its H_PORT). Raises Refus when the
  // announcement is about another member than its sender.
  void appliquer_annonce(const std::string& expediteur, const std::string& adresse_connexion,
                         const Json& corps, bool membre_ajoute = false);

  // (text, date) of this companion's banner file: empty and 0 without a file, none without an event.
  std::optional<std::pair<std::string, double>> _lire_annonce() const;
  // This companion's banner {texte, active, version}, or null without an event.
  Json _annonce() const;
  // The banner's version here: the later of its last toggle and its file's time, in group time.
  double _version_annonce() const;
  void annonce_basculee();
  // Takes over the banner `a` of member `m` when it is newer than ours and not ahead of the group clock.
  void _reprendre_annonce(const Membre& m, const Json& a);

  // Network share (groupe/reseau/): everything below but `quitter_hors_ligne` and `executer` runs
  // in the server's loop, and never holds `_verrou` while a request is in flight.
  void demarrer(Boucle boucle_serveur, int port_serveur);
  asio::awaitable<void> arreter();
  // The polling task "surveillance du groupe" of the last start, for the server's health report.
  std::shared_ptr<Tache> _tache;
  // Runs `coro` in the server's loop from another thread and waits at most `delai` seconds.
  Json executer(std::function<asio::awaitable<Json>()> coro, double delai = 15);
  ClientHttp session();
  asio::awaitable<void> _surveiller(std::shared_ptr<bool> arret);
  asio::awaitable<void> _tour();
  asio::awaitable<void> _interroger(std::string id_membre, std::string adresse, Entetes entetes);
  asio::awaitable<Json> _poster(std::string adresse, std::string chemin, Json donnees, Entetes entetes);
  asio::awaitable<void> _annoncer(std::string genre, Json membre, std::set<std::string> sauf = {});
  asio::awaitable<void> diffuser_arbitre(std::string client, bool connecte);
  void _verifier_libre() const;
  asio::awaitable<void> creer(std::string nom_groupe, std::string code_groupe, std::string membre,
                              std::string adresse);
  asio::awaitable<void> rejoindre(std::string adresse, std::string code_groupe, std::string membre);
  // The names of the members that did not receive the change.
  asio::awaitable<std::vector<std::string>> modifier(std::string nom_groupe, std::string code_groupe,
                                                     std::string membre);
  asio::awaitable<void> quitter();
  void quitter_hors_ligne();
  asio::awaitable<Reponse> relayer(Membre m, AppelRelais appel);
  asio::awaitable<Joueurs> joueurs_distants();
  // `etiquette` gives a device's public label: a client id is a referee's credential, never logged.
  void routes(const AjoutRoute& ajouter, Sessions& sessions,
              std::function<std::string(const std::string&)> etiquette);
  // Referee rights relayed by a member count only when its referee password is ours: the group
  // code alone must not make a referee.
  bool arbitre_reconnu(const std::string& id_membre) const;

  // The summaries of the local tournaments that a member publishes in its state, read on the access
  // thread; `fin` as for `Acces::executer`.
  void resumes_locaux(Acces::Fin fin) const;

  // Clock of this PC, replaceable so that tests can set it.
  std::function<double()> horloge;
  // Called with the new flag after a banner was taken over from another member.
  std::function<void(bool)> sur_annonce;
  // Called from the server's loop with the referee-password differences found by a polling round.
  std::function<void(const std::string&)> alerte;
  // Seconds between two polling rounds; shorter in tests.
  double periode = PERIODE;

  mutable std::recursive_mutex _verrou;
  std::string id;
  std::string nom;
  std::string code;
  std::string code_precedent;
  Membre moi;
  // The other members, in the order they were first added.
  std::vector<Membre> membres;
  std::set<std::string> partis;
  Json locaux = Json::array();
  std::string fichier;
  std::optional<int> port;
  std::set<std::string> a_comparer;
  std::vector<std::string> _differences;
  double version_active = 0.0;
  Boucle boucle;

 private:
  Membre* _membre(const std::string& id_membre);
  const Membre* _membre(const std::string& id_membre) const;
  // Members in display order, those whose tournaments are shown (conflicts and local tags left out).
  std::vector<std::pair<const Membre*, Json>> _tournois_distants() const;
  void _fusionner_membres(const std::string& source, const Json& liste);
  void _sondage_reussi(Membre& m, const Json& reponse, double depart, double arrivee);
  // `_poster` whose failure is only reported: true when the member answered 200.
  asio::awaitable<bool> _remettre(std::string adresse, std::string chemin, Json donnees, Entetes entetes);
  // Group routes (groupe/reseau/routes_groupe.cpp).
  asio::awaitable<Reponse> _route_etat(Requete& requete);
  asio::awaitable<Reponse> _route_arbitre(Requete& requete, Sessions& sessions,
                                          const std::function<std::string(const std::string&)>& etiquette);
  asio::awaitable<Reponse> _route_rejoindre(Requete& requete);
  asio::awaitable<Reponse> _route_annonce(Requete& requete);
  asio::awaitable<void> _refuser_code(const std::string& adresse, const std::string& nom_membre);
  Json _reponse_adhesion(const std::string& vu) const;
  // Takes the group of a join reply: (contacted member's id, number of other members, our public form).
  std::tuple<std::string, std::size_t, Json> _entrer(const Json& r, const std::string& adresse,
                                                     const std::string& code_groupe,
                                                     const std::string& membre);

  Acces& acces_;
  // The polling task's stop flag and pause, both used in the server's loop only.
  std::shared_ptr<bool> arret_;
  std::shared_ptr<asio::steady_timer> pause_;
  EssaisCode essais_code_;
  std::set<std::string> copies_signalees_;
};

}  // namespace qw::groupe
