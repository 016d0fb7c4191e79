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

#include "acces/acces.h"
#include "groupe/fichier_etat.h"
#include "groupe/membre.h"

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

  // The summaries of the local tournaments that a member publishes in its state, read on the access
  // thread; `fin` as for `Acces::executer`.
  void resumes_locaux(Acces::Fin fin) const;

  // Clock of this PC, replaceable so that tests can set it.
  std::function<double()> horloge;
  // Called with the new flag after a banner was taken over from another member.
  std::function<void(bool)> sur_annonce;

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

 private:
  Membre* _membre(const std::string& id_membre);
  const Membre* _membre(const std::string& id_membre) const;
  // Members in display order, those whose tournaments are shown (conflicts and local tags left out).
  std::vector<std::pair<const Membre*, Json>> _tournois_distants() const;
  void _fusionner_membres(const std::string& source, const Json& liste);
  void _sondage_reussi(Membre& m, const Json& reponse, double depart, double arrivee);

  Acces& acces_;
};

}  // namespace qw::groupe
