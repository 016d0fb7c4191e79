// The server group of the web companion: several companions of one venue, one per PC, serving one set
// of pages. Each member owns the tournaments of its own event; the group object knows the other
// members, their tournaments and clocks, and keeps that state in a file beside the event file.
// Network-free here: the polling, relaying and routes hand what they receive to the operations below.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "acces/acces.h"
#include "groupe/droits/droits_arbitre.h"
#include "groupe/fichier_etat.h"
#include "groupe/membre.h"
#include "groupe/releves/fourche.h"
#include "groupe/reseau/demande_http.h"
#include "groupe/reseau/essais_code.h"
#include "serveur/fil/boucle.h"
#include "serveur/fil/coroutine.h"
#include "serveur/http/requete.h"

namespace qw {
class Sessions;
struct Tache;
}  // namespace qw

namespace qw::groupe {

class ClientHttp;
class Connexions;

// What the group notes of a signed request between members once it is accepted.
struct AppelMembre {
  std::string groupe;  // H_GROUPE
  std::string membre;  // H_MEMBRE
  std::string nom;     // H_NOM, still percent-encoded
  std::string port;    // H_PORT
  std::string adresse_distante;
  std::string chemin;
  std::string cle;  // the identity key a newcomer offered and signed with; empty for a known member
};

struct Authentification {
  bool accepte = false;
  bool membre_ajoute = false;
  bool cle_courante = false;  // signed with the current code, not the one it replaces
  bool arbitre = false;       // carried a valid proof of the referee password
  // Why it carried none, for the log: no proof, a wrong one, or one whose challenge had expired.
  std::string sans_arbitre{};
  // A wrong signature is answered no sooner than this (the throttle of its address); none otherwise.
  std::optional<std::chrono::steady_clock::time_point> refus_pas_avant;
  // A member's request refused for its stamp alone (as in Controle): told our time, it stamps it again.
  bool heure_refusee = false;
};

// Why a signed member request was refused, or that it was not.
enum class Verdict {
  accepte,
  hors_groupe,
  bloquee,
  code_faux,
  autre_destinataire,
  hors_delai,
  rejouee,
  saturee,           // over its sender's share of the replay table
  membre_inconnu,    // no join registered that member id
  signature_membre,  // not signed with the identity key registered for the member it names
  retire,            // signed by a member the group removed, still running with the old code
};

struct Controle {
  Verdict verdict = Verdict::hors_groupe;
  // The key offered by a newcomer (join, arrival) that signed the request; empty for a known member.
  std::string cle_nouvelle;
  bool cle_courante = false;
  bool arbitre = false;
  std::string sans_arbitre;  // as in Authentification
  // It carried a wrong proof of the referee password: answered no sooner than `reponse`.
  bool preuve_fausse = false;
  // When a refused code or proof may be answered (the throttle of that address).
  std::chrono::steady_clock::time_point reponse{};
  // Refused for its stamp alone: outside the window, or before our start (signed before it, or by a
  // clock behind ours).
  bool heure_refusee = false;
};

// What a member's address answered to a fresh challenge.
struct Presence {
  bool signe = false;    // signed as that member, under its key
  bool autre = false;    // a companion that is not that member (another one, or in no group) answered
  std::string instance;  // the start token it gave; empty from a member that gives none
  // What it holds of its tournaments' writes, signed with the challenge; none from a member of before.
  std::optional<Releves> releves;
  // Signed: where it found another companion answering as that member, at the address its state file
  // records; it holds itself, and each of its starts asks there again. Empty when it says nothing.
  std::string se_tient;
};
// Whether the companion at the address held (`tenue`) and the one at another address both answered, each
// from a start of its own: two companions under one id.
bool deux_instances(const std::optional<Presence>& tenue, const Presence& autre);
// What the arbiter is told of a folder that copies member `pc`'s of group `groupe`; `d_ou` says how it was
// told apart.
std::string texte_copie(const std::string& pc, const std::string& groupe, const std::string& d_ou);

// What a referee challenge exchange with a member gave.
struct IssueDefi {
  bool repondu = false;
  bool a_mot_de_passe = false;  // it answered with a proof, right or wrong
  bool prouve = false;          // the proof is of our referee password
  std::string defi;             // the challenge it handed us, for the request that follows
};

// A device request to hand to the member that owns its tournament.
struct AppelRelais {
  http::verb methode = http::verb::get;
  std::string cible;     // path and query as received
  std::string appareil;  // device name, not encoded
  std::optional<Json> donnees;
  std::string etiquette;  // the device's public label: its id, a referee's credential, stays here
  bool arbitre = false;
  std::string client{};  // that id, for its digest under the referee key alone
};

// A change of the group for one member: its id, name, address and the announcement it gets.
struct Changement {
  std::string id;
  std::string nom;
  std::string adresse;
  Json annonce;
};

// How a change reached the members: the ids that took it, and what the others missed.
struct Diffusion {
  std::set<std::string> recus;
  std::vector<Changement> a_remettre;
  // The names of those that missed it.
  std::vector<std::string> manques() const;
};

// How a removal in the group's list names a member: a digest of its id under the group's.
std::string empreinte_retrait(const std::string& groupe, const std::string& membre);
// How a referee entry names a device to every holder of the referee password `cle_arbitre`, whichever
// member it logged in on: a digest of its id under that key.
std::string empreinte_appareil(const std::string& cle_arbitre, const std::string& client);
// An entry of the group's list in its one form, none when a field is missing or malformed (a state file
// spoilt by hand).
std::optional<Json> acte_lu(const Json& acte);
// Whether `acte` carries a right proof under the referee key `cle_arbitre` for group `groupe`.
bool acte_prouve(const std::string& groupe, const Json& acte, const std::string& cle_arbitre);

using Joueurs = std::pair<std::vector<Json>, std::vector<std::string>>;
// A route and its handler (a Gestionnaire of serveur/http/reponse_json.h).
using AjoutRoute =
    std::function<void(http::verb, const std::string&, std::function<Coroutine<Reponse>(Requete&)>)>;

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
  // Whether the arbiter gave local tournament `tag` to another member that publishes it: its reads and
  // writes then go to that member, as for any member's tournament.
  bool _cede(const std::string& tag) const;
  // Tags held by two members or more, this companion included.
  std::set<std::string> _conflits() const;
  // The member whose tournament `tag` is: the first to publish it in time (table order between tags of
  // the state file); none for a local or unknown tag.
  const Membre* _tenant(const std::string& tag) const;
  // For the group tab, each tag two members or more claim: its claimants {id, nom}, the one that holds
  // it here (`tenant`) and the one the arbiter gave it to (`attribue`, empty when none).
  Json _litiges() const;
  // The same for every tag at once, for the lists that look up many.
  std::map<std::string, const Membre*> _tenants() const;
  // The names of the members publishing `tag`, the first publisher first: only the one the arbiter gave
  // it to when there is one, and no claimant but the first that did not answer its last poll.
  std::vector<std::string> _porteurs(const std::string& tag) const;
  // Refuses a device's write for `tag` while two members claim it: which one is its owner is the
  // arbiter's call, and the later one could acknowledge a result it never enters.
  void _refuser_si_conteste(const std::string& tag) const;
  // Logs once each tag member `m` publishes that is another's (ours or a member's that published it first).
  void _signaler_conflits(const Membre& m);
  // The member holding `tag` for another member's tournament; none for a local or unknown tag.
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
  // Signs our answer to a member request (the group routes, relayed device requests) with our identity
  // key, bound to its nonce; the answer to a join also under the code key.
  void signer_reponse(const Requete& requete, Reponse& reponse) const;
  // The arbiter admits the PC waiting to join through us (`qui`: its id, name or key fingerprint):
  // it becomes a member, and its next join is answered. Its name.
  std::string admettre(const std::string& qui);
  // The arbiter drops the join of PC `qui` (named as for `admettre`) from the waiting list. Its name.
  std::string ecarter(const std::string& qui);
  // The arbiter settles a conflict: tournament `tag` is member `qui`'s (id or name, this PC's own
  // included), on every member. The name of that member.
  std::string attribuer(const std::string& tag, const std::string& qui);
  // The arbiter ends the hold on member `qui` (id or name, this PC's own included), seen twice: it is the
  // companion at `adresse`, on every member; the other one, told, serves as a copy. The member's name.
  Coroutine<std::string> lever_garde(std::string qui, std::string adresse);

  // The group's changes (code, removals, referee logins and logouts, tournaments given by the arbiter):
  // one list, each entry signed by its author with its identity key and with a MAC under the referee
  // key, kept in the state file and handed at every poll to a member that has not taken it yet.
  // Adds our own entry of `genre` with `champs` (the author, number, order and proofs added here) and
  // returns it; none without a referee password (`cle_arbitre`, taken before the lock), since no member
  // would apply it. Lock held.
  Json _nouvel_acte(const std::string& genre, Json champs, const std::string& cle_arbitre);
  // Takes the entries `recus` sent by member `source` (its poll reply, an announcement), in order,
  // then notes what it holds (`vus`, when given). Whether `recus` was all `source` had for us: fewer
  // than a reply carries, or nothing `vus` names left to take. Lock held.
  bool _prendre_actes(const std::string& source, const Json& recus, const Json& vus,
                      const std::string& cle_arbitre);
  // What member `demandeur` has not taken of our entries, as far as we know (all when we do not).
  Json _actes_pour(const std::string& demandeur) const;
  Json _vus_actes() const;
  // The same as our poll replies tell it (see AttenteListe::vus_annonces).
  Json _vus_actes_annonces() const;
  // Members (and this PC: `moi.id`) that have not taken an entry they could: shown "pas à jour". None
  // without our referee key `cle_arbitre`: no entry is proved then.
  std::set<std::string> _pas_a_jour(const std::string& cle_arbitre) const;
  // The names of the members holding an entry handed to us that we could not take yet (it skipped
  // numbers): the tab names them.
  std::vector<std::string> _en_avance() const;
  // Takes the order `ordre` and numbers `vus` read from the state file or a join reply (`origine`, for
  // the log) within a small step past the entries held; those beyond are refused and logged. Lock held.
  void _borner_numeros(long long ordre, const std::map<std::string, long long>& vus,
                       const std::string& origine);
  // Keeps of the entries `lus` read from the state file those that count under the event's referee
  // password `mot_de_passe`: proved under it, or without one each within ECART_ORDRE of the orders kept
  // before it (the others are dropped and logged). Lock held.
  void _garder_actes_lus(std::vector<Json> lus, const std::string& mot_de_passe);
  // The newest entry of each author we hold, for the join reply: the newcomer goes on from them.
  Json _derniers_actes() const;
  // Takes the numbers and order of the join reply `reponse` of member `contacte`. Lock held.
  void _prendre_numeros(const Json& reponse, const std::string& contacte, const std::string& cle_arbitre);
  // Why this PC can make no entry of the group's list (said on its tab); empty while it can.
  std::string actes_impossibles_;
  // Whether entry `acte` (in its one form) from `source` may count here: none when its author is unknown,
  // its signature is not its author's, or (where we hold the password) its proof is not of ours; else
  // whether it is proved. Lock held.
  std::optional<bool> _acte_verifie(const Json& acte, const std::string& source,
                                    const std::string& cle_arbitre);
  // Ends the referee rights of the device a logout names (by its grants' digests `empreintes`, and by
  // `appareil`, the digest every holder of the password draws from its id) wherever it logged in:
  // here, on the member whose grant we hold, or on one whose grant we have not taken yet.
  void _sortie_arbitre(const Json& sortie, const std::string& cle_arbitre);
  // Drops member `id_membre` (removed by `par`, logged unless empty) with its keys and its entries but
  // its referee logouts; it is no longer polled nor waited for.
  void _oublier(const std::string& id_membre, const std::string& par);
  // What a member leaving or removed takes with it, its record and nonces aside: the rights its logins
  // granted here, its entries but its referee logouts, what we waited from it. Lock held.
  void _sans_membre(const std::string& id_membre);
  // Ends here the referee rights granted from member `id_membre`'s logins (its tokens, its entries): its
  // logouts reach us no more. Lock held.
  void _finir_droits_de(const std::string& id_membre);
  // Member id -> the grants (session key, digest) its tokens gave here, newest last.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> accordes_;
  // Grants the device of digest `empreinte` under `cle` until `fin`, from a token of member `emetteur`.
  void _accorder(Sessions& sessions, const std::string& emetteur, const std::string& cle,
                 const std::string& empreinte, double fin);
  // The members that told us they removed us; cleared when this PC forms or joins a group.
  std::vector<std::string> nous_ont_retires_;
  // Whether we hold a logout of the device of digest `appareil`: a token for its login (made before it,
  // since a login gives a fresh id) grants it nothing then.
  bool _appareil_sorti(const std::string& appareil, const std::string& cle_arbitre) const;
  // The devices (by `appareil`) whose logout reached us by a token: its entry may come after the login's.
  std::set<std::string> sortis_par_jeton_;
  // Whether a relayed referee request names (H_APPAREIL_ARBITRE) a device whose logout we hold.
  bool relais_d_un_sorti(const Requete& requete) const;
  void _sortie_arbitre(const std::set<std::string>& empreintes, const std::string& appareil,
                       const std::string& cle_arbitre);
  // From the load of a state file until the members handed us the list: meanwhile no referee login from
  // before is honoured, ours included (one may have been ended while we were off).
  AttenteListe attente_liste_;
  bool _liste_prise() const { return !attente_liste_.attend(); }
  // Begins the hold on what the entries held name of each other member.
  void _attendre_la_liste(bool mot_de_passe);
  // Tells the hold of member `source`'s poll reply `reponse` (its entries taken, `toute` when it was
  // all it had for us, `arbitre` when it proved our referee password); lifts it, logged, when it was the
  // list we waited for.
  void _liste_de(const std::string& source, const Json& reponse, bool toute, bool arbitre);
  // For the tab: what this PC waits for while it waits (empty otherwise).
  std::string _attente_liste() const;
  // Whether a login of device `client` runs in the group's list (its logout then goes to the group).
  bool connexion_tenue(const std::string& client) const;
  // The names of the members that removed this PC from the group (empty while it is in one).
  std::vector<std::string> retire_par() const;
  // The group this PC left last with the server running (its members told), until it forms or joins
  // one; empty otherwise.
  std::string quitte() const;
  std::string quitte_;
  // Leaves here: the rights the members' logins granted end, the state file goes. Lock held.
  void _quitter_ici();
  // The devices logged in as referee here whose login runs in the group's list.
  std::vector<std::string> _connexions_d_ici() const;
  // Tells the device sessions whether to honour the logins kept from before.
  void _suspendre_empreintes();
  // Where the group applies referee logins it takes from the list; set by `routes`.
  Sessions* sessions_ = nullptr;
  // One fingerprint of the whole group as this PC knows it: the group id and every member's id and
  // identity key, this PC's included. Two PCs showing the same one know the same members.
  std::string empreinte_groupe() const;
  // The arbiter typed `empreinte`, the group fingerprint a PC he trusts shows: when it is ours, this
  // PC relays writes again; raises Refus otherwise.
  void confirmer_groupe(const std::string& empreinte);
  // False from our join until the arbiter confirmed the group's fingerprint: the member that let us in
  // may have listed members of its own making, so no device's write is relayed meanwhile.
  bool groupe_confirme = true;
  void _refuser_si_non_confirme() const;
  // The reply of GET /groupe/etat.
  // `nonce` is that of the poll: the reply proves with it that we hold the same current code.
  // `demandeur`: the polling member, handed the group's changes it has not taken yet.
  Json _etat(const std::string& vu = {}, const std::string& nonce = {},
             const std::string& demandeur = {}) const;
  // Notes the sender of an accepted request as online, adding it when it is new.
  Authentification _noter(const AppelMembre& appel);
  // Whether a request received by the server is a member's, signed with the group code, fresh and
  // addressed to us; notes the sender when it is. A request carrying this companion's own member id
  // comes from a copy of its event folder and is refused. Wrong codes are throttled per address.
  Authentification authentifier(const Requete& requete);
  // `cle_offerte`: the identity key a join or arrival body offers, used only for an id we do not know.
  // `entree_sure`: a join the arbiter lets in (it proves our referee password, or he admitted its key's
  // fingerprint): signed with the current code and that key, it passes a lock-out of its address as a
  // known member's request does.
  Controle _controler(const Requete& requete, const std::string& cle_offerte = {}, bool entree_sure = false);
  // The headers of a signed request to member `destinataire`; with `defi` (the challenge that member
  // handed us), also the proof of the referee password.
  Entetes _signer(const std::string& destinataire, http::verb methode, const std::string& cible,
                  const std::optional<std::string>& corps, Entetes entetes = {},
                  const std::string& defi = {}) const;
  // The key of a group code under our group id, derived once.
  std::string _cle(const std::string& code_groupe) const;
  // The key of the event's referee password under our group id; empty without a password.
  std::string _cle_arbitre() const;
  // A referee challenge exchange with member `id_membre`: whether it proved our referee password.
  Coroutine<IssueDefi> _defier(std::string id_membre, std::string adresse);
  // The reply of POST /groupe/defi to member `demandeur` that sent challenge `defi`.
  Json _repondre_defi(const std::string& demandeur, const std::string& defi);
  // A member request signed with the current code since the last change: the previous code is
  // dropped once every member has sent one.
  void _code_courant_vu(const std::string& id_membre, bool par_requete);

  // A poll of member `id` sent at `depart` and answered at `arrivee` with `reponse` (none: no answer).
  void _resultat_sondage(const std::string& id, const std::optional<Json>& reponse, double depart,
                         double arrivee);
  // An announcement (arrival, departure, change) sent by member `expediteur`, reached from
  // `adresse_connexion` ("ip:port" of the connection and its H_PORT). Raises Refus when the
  // announcement is about another member than its sender.
  // A change of name or code must come signed with the current code (`cle_courante`); one that removes
  // members (`retires`) or replaces a change under way needs a proof of the referee password
  // (`arbitre`), the removal only where this companion has a password.
  // `sans_arbitre`: why the request carried no valid proof, for the log.
  void appliquer_annonce(const std::string& expediteur, const std::string& adresse_connexion,
                         const Json& corps, bool membre_ajoute = false, bool cle_courante = true,
                         bool arbitre = false, const std::string& sans_arbitre = {});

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
  Coroutine<void> arreter();
  // The polling task "surveillance du groupe" of the last start, for the server's health report.
  std::shared_ptr<Tache> _tache;
  // Runs `coro` in the server's loop from another thread and waits at most `delai` seconds.
  Json executer(std::function<Coroutine<Json>()> coro, double delai = 15);
  ClientHttp session(std::size_t limite = REPONSE_MEMBRE_MAX);
  // The connections kept to the members while the server runs (on its loop only).
  std::shared_ptr<Connexions> connexions_;
  Coroutine<void> _surveiller(std::shared_ptr<bool> arret);
  Coroutine<void> _tour();
  Coroutine<void> _interroger(std::string id_membre, std::string adresse);
  Coroutine<Json> _poster(std::string adresse, std::string chemin, Json donnees, Entetes entetes);
  // `en_plus`: fields the announcement carries besides its type and member.
  Coroutine<void> _annoncer(std::string genre, Json membre, std::set<std::string> sauf = {},
                            Json en_plus = Json::object());
  // `empreintes`: for a logout, the digests under which other members' grants made the device referee
  // here, taken before it was logged out.
  Coroutine<void> diffuser_arbitre(std::string client, bool connecte,
                                   std::vector<std::string> empreintes = {});
  void _verifier_libre() const;
  Coroutine<void> creer(std::string nom_groupe, std::string code_groupe, std::string membre,
                        std::string adresse);
  Coroutine<void> rejoindre(std::string adresse, std::string code_groupe, std::string membre);
  // The names of the members that did not receive the change.
  Coroutine<std::vector<std::string>> modifier(std::string nom_groupe, std::string code_groupe,
                                               std::string membre);
  Coroutine<void> quitter();
  void quitter_hors_ligne();
  // The arbiter removes the members `quis` (ids or names) at once, with every member that cannot take
  // a new code now (off line): they are dropped with their keys and the new code `code_groupe` goes to
  // every other member sealed for its own key, with a proof of the referee password. The names of the
  // members that did not receive it.
  Coroutine<std::vector<std::string>> retirer(std::vector<std::string> quis, std::string code_groupe);
  Coroutine<Reponse> relayer(Membre m, AppelRelais appel);
  Coroutine<Joueurs> joueurs_distants();
  // Asks those members for their players; each answer (none when it failed) noted with its time.
  Coroutine<void> _lire_joueurs(std::vector<std::string> ids);
  // `etiquette` gives a device's public label: a client id is a referee's credential, never logged.
  void routes(const AjoutRoute& ajouter, Sessions& sessions,
              std::function<std::string(const std::string&)> etiquette);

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
  // Nonces kept per member; fewer in tests.
  std::size_t nonces_max = NONCES_MAX;

  mutable std::recursive_mutex _verrou;
  std::string id;
  std::string nom;
  std::string code;
  std::string code_precedent;
  // Our private identity key, made with each new group or join; its public one is `moi.cle`.
  std::string cle_privee;
  Membre moi;
  // The other members, in the order they were first added.
  std::vector<Membre> membres;
  // Addresses of members not confirmed yet (member id -> address), asked at each round until they answer
  // there; a member handed on at our join has no address meanwhile.
  std::map<std::string, std::string> adresses_proposees_;
  std::set<std::string> partis;
  Json locaux = Json::array();
  // Until the first read of our tournaments since the load, a poll reply lists none: an empty list would
  // tell the members our tournaments are gone, and their phones "Tournoi inconnu" for good.
  bool locaux_lus_ = false;
  std::string fichier;
  std::optional<int> port;
  std::set<std::string> a_comparer;
  // Members not yet told of our arrival: a poll reaching one first would be refused as from an
  // unknown member, and that refusal slows down (and may lock out) our address there.
  std::set<std::string> arrivee_non_annoncee;
  // Members that did not take our arrival: it goes to them again each round.
  std::set<std::string> arrivees_a_refaire_;
  std::size_t _nombre_membres() const;
  // While a code change is under way: members seen with the new code (we sign to them with it) and
  // members whose own requests came with it.
  std::set<std::string> confirmes;
  std::set<std::string> passes;
  // The arbiter's last change, for the members it missed while on line.
  std::vector<Changement> a_remettre_;
  // The group's changes held (see `_nouvel_acte`), the highest number taken of each author, the
  // highest order met, the order (and author) of the entry that gave our code, and what each member
  // said it holds in its last poll reply.
  std::vector<Json> actes_;
  std::map<std::string, long long> vus_actes_;
  long long ordre_actes_ = 0;
  std::pair<long long, std::string> ordre_code_;
  std::map<std::string, std::map<std::string, long long>> vus_membres_;
  // Entries handed to us that skipped numbers: author -> (highest number, member that handed it).
  std::map<std::string, std::pair<long long, std::string>> en_avance_;
  // Restarted: the members not heard from since, and the numbers of our entries made meanwhile with
  // the members not heard from then. An older state file may have given such a number again: made anew
  // once one of those members says it holds that number of ours.
  std::set<std::string> pas_entendus_;
  std::vector<std::pair<long long, std::set<std::string>>> numeros_aveugles_;
  // Tournaments the arbiter gave to a member: tag -> (member id, order of the entry).
  std::map<std::string, std::pair<std::string, long long>> attributions_;
  std::vector<std::string> _differences;
  double version_active = 0.0;
  // Requests stamped before this (our clock, set at each start) may have been seen before a restart,
  // whose nonces are gone: none is taken.
  double debut_rejeu = 0.0;
  Boucle boucle;

 private:
  Membre* _membre(const std::string& id_membre);
  const Membre* _membre(const std::string& id_membre) const;
  // Members in display order, those whose tournaments are shown (conflicts and local tags left out).
  std::vector<std::pair<const Membre*, Json>> _tournois_distants() const;
  void _fusionner_membres(const std::string& source, const Json& liste);
  void _sondage_reussi(Membre& m, const Json& reponse, double depart, double arrivee);
  // A signed post to member `id_membre` whose failure is only reported (refused for its stamp, it goes once
  // more): true when it answered 200 on its own word.
  Coroutine<bool> _remettre(std::string id_membre, std::string adresse, std::string chemin, Json donnees,
                            std::string defi = {});
  // Whether a member's answer is signed by that member, for our request of nonce `nonce`; logs once
  // when it is not.
  bool _reponse_signee(const std::string& id_membre, const std::string& nonce, const ReponseHttp& r);
  // A request signed for member `id_membre` at `adresse`; refused with its signed time, it goes once
  // more, signed again by the clock learned. The answer and the nonce it answers. Raises `ErreurReseau`.
  Coroutine<std::pair<ReponseHttp, std::string>> _echanger_signe(std::string id_membre, std::string adresse,
                                                                 http::verb methode, std::string cible,
                                                                 std::optional<std::string> corps,
                                                                 Entetes base, std::string defi, int delai,
                                                                 std::size_t limite);
  // How far a signed refusal telling the member's clock moved our estimate of it; none from any other
  // answer.
  std::optional<double> _heure_apprise(const std::string& id_membre, const std::string& nonce, double depart,
                                       double arrivee, const ReponseHttp& r);
  // What the log says of a referee login made on `par` whose day is over on this PC's clock, by its token
  // or by the group's list.
  static std::string _connexion_non_reprise(const std::string& par);
  // Group routes (groupe/reseau/routes_groupe.cpp).
  Coroutine<Reponse> _route_etat(Requete& requete);
  Coroutine<Reponse> _route_arbitre(Requete& requete, Sessions& sessions,
                                    const std::function<std::string(const std::string&)>& etiquette);
  Coroutine<Reponse> _route_rejoindre(Requete& requete);
  Coroutine<Reponse> _route_annonce(Requete& requete);
  Coroutine<Reponse> _route_defi(Requete& requete);
  Coroutine<Reponse> _route_jeton(Requete& requete);
  // The refusal to answer a member request, none when it is accepted (`acces` then tells how).
  // `depart`: the request is a departure, which a member seen twice may send from either address.
  Coroutine<std::optional<Reponse>> _admettre(Requete& requete, Authentification& acces,
                                              std::string cle_offerte = {}, bool depart = false);
  static Coroutine<void> _attendre_refus(const Controle& controle);
  static Coroutine<void> _attendre(std::chrono::steady_clock::time_point quand);
  // Counts a newcomer's join from `ip` (held, or refused for the waiting list or the tables) and waits
  // its turn: one at a time per address, locked out after CODES_FAUX_MAX that no one admitted.
  Coroutine<void> _freiner_entree(std::string ip);
  void _signaler(const std::string& cle, const std::string& texte);
  bool _copie(const Requete& requete);
  Authentification _accepter(const Requete& requete, const Controle& controle);
  // Drops the previous code once every member has sent a request with the new one.
  void _verifier_passage();
  // Whether `nonce` is new from `expediteur` (notes it then), seen, or over that sender's share.
  enum class Nonce { neuf, vu, plein };
  // A newcomer's (empty `expediteur`) counts against the share of its address `ip`; `forcer` takes it
  // beyond the shares (a join proving our referee password).
  Nonce _nonce_neuf(const std::string& expediteur, const std::string& nonce, double maintenant,
                    const std::string& ip = {}, bool forcer = false);
  // Whether a join body proves our referee password for the newcomer `id_membre` of key `cle`.
  bool _preuve_d_entree(const Json& corps, const std::string& id_membre, const std::string& cle,
                        const std::string& cle_arbitre) const;
  // The referee-password comparison with the members met since the last load or join.
  Coroutine<void> _comparer_mots_de_passe();
  void _appliquer_modification(const std::string& expediteur, const Json& groupe, bool cle_courante,
                               const std::vector<std::string>& retires, bool arbitre, bool sans_mot_de_passe,
                               const std::string& sans_arbitre = {}, const Json& acte = {});
  Json _reponse_adhesion(const std::string& vu, const Membre& nouveau) const;
  // Takes the referee logout `acte` of an author that is no member (removed, or not known yet) when it
  // carries a right proof under our password and is not held yet; whether it took it. Lock held.
  bool _prendre_sortie_d_un_absent(const Json& acte, const std::string& cle_arbitre);
  // Applies entry `acte` (checked, taken) of author `auteur`. Lock held.
  void _appliquer_acte(const Json& acte, const std::string& auteur, const std::string& cle_arbitre);
  // Drops what `a_elaguer` says may go (`prouves`: every entry held is proved). Lock held.
  void _elaguer_actes(bool prouves);
  // One of our own entries handed back (`a`, from before our state file was put back from an older
  // copy): our numbers go on past it, and one of ours held under its number goes to `a_refaire`.
  // Whether it was taken. Lock held.
  bool _reprendre_notre_acte(const Json& a, const std::string& cle_arbitre, std::vector<Json>& a_refaire);
  // The first reply of member `source` since our restart says it holds ours up to `tenu`: our entries
  // made before it under numbers it holds go to `a_refaire`. Lock held.
  void _confirmer_numeros(const std::string& source, long long tenu, std::vector<Json>& a_refaire);
  // Our entry `b` made again under a new number. Lock held.
  void _refaire_acte(const Json& b, const std::string& cle_arbitre);
  // Entry `a` of another author under a number we hold: another entry under it is said, and a proved
  // logout taken all the same. Whether it was taken. Lock held.
  bool _acte_en_double(const std::string& source, const Json& a, const std::string& cle_arbitre);
  // Entry `a` from `source`, which we took already: for the hold, whether it shows `source` holds it.
  void _preuve_tenue(const std::string& source, const Json& a, const std::string& cle_arbitre);
  // Takes `nouveau` as the group code, from member `par`: the one replaced is still accepted from the
  // members until each used the new one.
  void _prendre_code(const std::string& nouveau, const std::string& par);
  // The identity key an arrival offers, when a member we know vouched for it by admitting it.
  std::string _cle_arrivee(const Requete& requete);
  // A join the arbiter has not admitted yet: noted (once logged) and answered with what both screens show.
  Reponse _attente(const Membre& nouveau);
  // The members that cannot take a new code now (not online, or with no enciphering key), `sauf`
  // left out; with `change_code`, refuses the change when there is one.
  std::vector<std::string> _sans_nouveau_code(bool change_code, const std::string& sauf = {}) const;
  // The announcements of a change to every member kept (not those in `retires`).
  std::vector<Changement> _changements(const std::string& nom_groupe, const std::string& code_groupe,
                                       const Json& retires) const;
  // The same change as our entry of the group's list (the new code sealed for each member kept), carried
  // by each of `cibles` too; none without a referee password. Lock held.
  Json _acte_de_changement(const std::string& nom_groupe, const std::string& code_groupe, const Json& retires,
                           const std::string& cle_arbitre, std::vector<Changement>& cibles);
  // Sends them all at once, with `preuve` each after a referee challenge; the names that missed it.
  Coroutine<Diffusion> _diffuser(std::vector<Changement> cibles, bool preuve);
  // Takes the new code here, the one replaced still accepted until every member has used the new one;
  // what `envoi` missed goes again each round.
  void _passer_au_code(const std::string& code_groupe, const Diffusion& envoi);
  Coroutine<void> _remettre_changements();
  // What a PC about to join needs to sign its request: group and member ids, our clock, and with its
  // challenge `defi`, our signature of it.
  Json _presentation(const std::string& defi = {}) const;
  // Our own record, signed with our identity key (lock held).
  Json _ma_fiche() const;
  // The members of a join reply kept: those whose own signed record it carries and that showed at that
  // record's address they hold its key; the others are dropped and logged. `contacte` answered the join,
  // signed with `cle_contacte`.
  Coroutine<Json> _confirmer_fiches(std::string groupe, std::string contacte, std::string cle_contacte,
                                    Json liste);
  // Whether the member at `adresse` signs a fresh challenge as member `qui` of key `cle`, and the start
  // token it gives; none when nothing answers there.
  Coroutine<std::optional<Presence>> _repond_a(std::string adresse, std::string groupe, std::string qui,
                                               std::string cle);
  // Where we reach member `qui`; empty when it has no address or is unknown.
  std::string _adresse_de(const std::string& qui) const;
  // Two companions answer as member `m`, at its address and at `autre`: said, and nothing relayed to it
  // until an arbiter makes one of the two leave. Lock held.
  void _noter_double(Membre& m, const std::string& autre);
  // A departure of member `qui` sent from `adresse` while that member is seen twice: only that address's
  // part ends, the other stays the member. Whether it was one (lock held).
  bool _depart_d_un_double(const std::string& qui, const std::string& adresse);
  // A departure of member `qui` from `adresse`, which is not where we reach it: whether the companion we
  // reach answers there still as that member (another companion's departure then, not its own).
  Coroutine<bool> _depart_d_un_autre(std::string qui, std::string adresse);
  // The departure of a start of member `qui` at `adresse` that found the member answering at `reste`
  // (its state file's address for it), or (`quitte`) of a companion told another answers as that member
  // at `reste`, leaving: the member stays, reached at `reste` when a companion answers there as it. A
  // companion that leaves so from the address we reach the member at ends only its own part, even before
  // anyone here saw the two: the member is asked at `reste` from the next round on. Whether it was taken so.
  Coroutine<bool> _depart_vers(std::string qui, std::string adresse, std::string reste, bool quitte);
  // The address we hold for the member a request is signed as, when it comes from the other companion
  // answering under that id: refused then.
  std::optional<std::string> _double_refuse(const Requete& requete) const;
  Json _refus_double(const std::string& id_membre, const std::string& tenue) const;
  // A write for a member seen twice goes to neither: refused, naming it.
  void _refuser_si_double(const std::string& id_membre) const;
  // Member `par` says another companion answers as this PC at `adresse` (empty: it no longer says so).
  void _double_dit(const std::string& par, const std::string& adresse);
  // Member id -> the address another companion answers as us at, as that member told it.
  std::map<std::string, std::string> doubles_dits_;
  // For the tab and the phones: the companions seen twice, here or as told of us; empty when none.
  std::string _avis_doubles() const;
  // Our tournaments' records of their writes, read at each round beside their summaries (tag -> record).
  mutable Releves releves_;
  mutable LecteurReleves lecteur_releves_;
  // Our records read again (past what was read) as a reply tells them: a write since the round counts.
  const Releves& _releves_frais() const;
  // What member `par` knows of our tournaments' writes (`vus`) against ours (lock held): a PC holding
  // fewer than the group knows, or parting from them, serves an older copy and takes no write.
  void _comparer_vus(const Membre& par, const Json& vus);
  // What each member's last poll reply said of its tournaments' writes: the group's latest known state.
  std::map<std::string, Releves> releves_membres_;
  // Members whose records above were read back from the state file, not yet given again since this
  // start: a write relayed to one waits for the start's round of polls, which judges it on them.
  std::set<std::string> releves_a_entendre_;
  bool _releves_a_entendre(const std::string& id_membre) const;
  // Members whose last reply gave a tournament fewer writes than the group knew of it, or writes that
  // part from them (an older copy of its folder answering as it): nothing is relayed to them until one
  // of their replies holds every write known (member id -> what its phones and ours are told).
  std::map<std::string, std::string> etats_anciens_;
  // Members knowing of our tournaments more writes than our files hold (member id -> what we are told):
  // this PC then takes no write.
  std::map<std::string, std::string> anciens_dits_;
  // The hold on member `id_membre` ended (the copy left, or the arbiter chose): the state its files hold
  // from now on is the one the group knows of it, and the comparison of the two is over. Lock held.
  void _oublier_etat_connu(const std::string& id_membre);
  // Held from our own start's check (another companion answering as us at our recorded address, holding
  // fewer of our writes): asked again each round, the hold ending once it answers as no member of ours.
  Coroutine<void> _revoir_ma_garde();
  // This PC is held as seen twice by its own question to `adresse` (lock held), `tournois` comparing
  // both (comparer_releves, this PC as `ici`).
  void _se_tenir(const std::string& adresse, Json tournois);
  // Set when this start's question to its recorded address got no answer as this member: it serves
  // away from where the members know it (a copy started while the PC it copies is off), and asks there
  // each round, so that the two meet once both are up.
  bool adresse_a_revoir_ = false;
  Coroutine<void> _revoir_mon_adresse();
  // Takes the records of member `m`'s poll reply (lock held): the known state stays the later one.
  void _prendre_releves(const Membre& m, const Json& releves);
  // Per member seen twice: what the companion at the address held and the other hold of its tournaments'
  // writes, compared at the last round (comparer_releves, the one held as `ici`).
  std::map<std::string, Json> fourches_;
  // What a member seeing us twice told of the two (member id -> the comparison, this PC as `ici`), and
  // the files written here of the other's writes (tag -> path).
  std::map<std::string, Json> fourches_dites_;
  std::map<std::string, std::filesystem::path> journaux_de_l_autre_;
  // Takes the comparison member `par` told us of (lock held): logged when it changes, the other's writes
  // kept in a file beside the event for the desk's replay.
  void _fourche_dite(const std::string& par, const Json& tournois);
  // The lines of the tab on the two companions of `fourches_` / `fourches_dites_` (this PC: `moi.id`).
  std::string _texte_fourches(const std::string& id_membre) const;
  // Compares what the companion at member `m`'s address and the other one hold (lock held); logged.
  void _noter_fourche(Membre& m, const Presence& tenue, const Presence& autre);
  // The comparison as the companion at the other address sees it (it as `ici`); null when none.
  Json _fourche_pour_l_autre(const std::string& id_membre) const;
  // « Quitter le groupe » here would send the later results into the other file: refused, saying so.
  void _refuser_quitter_si_plus_recent() const;
  // For the phones' banner: how many writes each of the two took since they parted; empty when none.
  std::string _avis_fourche_court() const;
  // Drawn at each start of the program: two companions answering under one member id tell apart by it.
  std::string instance_;
  // Set at each start of the server in a group, once the address our state file records for us was asked
  // and the members polled once: no local write is taken before (`attendre_verification`).
  bool verifie_ = true;
  // Set once this start's own address was asked (`_verifier_demarrage`): before, no write of any kind is
  // taken, since the answer may make this PC the copy.
  bool juge_ = true;
  // Waits until `fait` (for the full check, or no group), then refuses when this PC turned out to serve a
  // copy.
  Coroutine<void> _attendre_que(const bool Groupe::*fait);
  // At a start in a group: another companion answering as us at the address our state file records makes
  // this one the copy, in no group until its arbiter chooses.
  Coroutine<void> _verifier_demarrage();
  // This start serves a copy of the folder of the member that answers at `adresse` (lock held).
  void _devenir_copie(const std::string& adresse);
  // The arbiter's word (on `par`): member `membre` is the companion at `adresse`. Lock held.
  void _appliquer_garde(const std::string& membre, const std::string& adresse, const std::string& par);
  // Where the companion the arbiter found to be this member answers, this one to serve a copy at the
  // next round; empty otherwise.
  std::string garde_perdue_;
  // Per member, the addresses of the companions the arbiter found not to be it: proposed no more.
  std::map<std::string, std::set<std::string>> adresses_ecartees_;
  // The holds the arbiter may end: per member seen twice (this PC's own included), its id, name and the
  // two addresses.
  Json _gardes() const;
  // The group left while the server was stopped, whose departure the next start sends.
  std::shared_ptr<const EtatGroupe> depart_differe_;
  Coroutine<void> _envoyer_depart_differe();
  // The state as the state file holds it (lock held).
  EtatGroupe _etat_fichier();
  // A member's request from another address than its own: noted (lock held), taken by the next round
  // once the member answered there.
  void _proposer_adresse(Membre& m, const std::string& adresse);
  Coroutine<void> _confirmer_adresses();
  // A member seen twice whose other companion now answers as no member of ours (it left, even unheard of
  // here): the hold ends, the one still answering as that member is the member.
  Coroutine<void> _revoir_doubles();
  // What this hold's rounds learned of member `id`'s two addresses, in memory: each one's last signed
  // records, the one that said it holds itself, and how many rounds in a row that one answered nothing.
  struct TenueVue {
    std::map<std::string, Releves> releves;
    std::string se_tient;
    int silences = 0;
  };
  std::map<std::string, TenueVue> tenues_vues_;
  // Rounds in a row the one that holds itself answers nothing before its part ends: one answer lost on a
  // busy network is no departure.
  static constexpr int SILENCES_AVANT_ECART = 3;
  // Whether `repond` holds, of every tournament of `muet`, every write of it (the same or more).
  static bool _rien_de_perdu(const Releves& repond, const Releves& muet);
  // Takes a round's answers of member `m`'s two addresses (lock held); the address whose part ends on
  // its silence, or empty: only the one that holds itself, silent round after round, while the other
  // answers holding every write known of the member.
  std::string _muet_a_ecarter(Membre& m, const std::optional<Presence>& la,
                              const std::optional<Presence>& ici);
  // Per member, the address of the one that held itself whose silence ended the hold: refused under that
  // member's name, and asked each round, seen twice anew once it answers beside the member.
  std::map<std::string, std::string> muets_ecartes_;
  Coroutine<void> _revoir_muets_ecartes();
  // The hold on `m` ends, `parti`'s part with it; the other address is the member (lock held).
  void _finir_garde(Membre& m, const std::string& parti);
  // Drops the proposal of `adresse` for `qui` once asked, unless a newer one replaced it. Lock held.
  void _retirer_proposee(const std::string& qui, const std::string& adresse);
  // Takes the group of a join reply: (contacted member's id, number of other members, our public form).
  std::tuple<std::string, std::size_t, Json> _entrer(const Json& r, const std::string& adresse,
                                                     const std::string& code_groupe,
                                                     const std::string& membre);
  // Whether a join reply comes from a member we may trust: signed under the key of the code typed and by
  // the key it presented, which proved our referee password or was shown to us when the join was held;
  // raises Refus otherwise.
  void _verifier_accueil(const std::string& adresse, const Json& presentation, const std::string& cle_groupe,
                         const std::string& cle_mdp, const std::string& defi, const std::string& nonce,
                         const ReponseHttp& reponse, const Json& r);

  Acces& acces_;
  // The polling task's stop flag and pause, both used in the server's loop only. The pause's timer is
  // known only where the polling runs (groupe/reseau/surveillance.cpp): its header is heavy to compile.
  struct Pause;
  std::shared_ptr<bool> arret_;
  std::shared_ptr<Pause> pause_;
  EssaisCode essais_code_;
  // Wrong proofs of the referee password, per address: throttled and locked out like wrong codes.
  EssaisCode essais_preuve_;
  // Right-code joins of newcomers not admitted, per address: the same.
  EssaisCode essais_entree_;
  std::set<std::string> copies_signalees_;
  // Where the state file is (`lieu_etat`), and what the arbiter is told when it is a copy of another
  // member's folder (empty otherwise): this PC then is in no group.
  std::string lieu_;
  std::string copie_;
  // The member whose folder this one copies (its name), until the arbiter chose.
  std::string copie_de_;
  // Whom a copy found at its start copies, from the state file it keeps: asked before it serves alone.
  struct CopieTenue {
    std::string groupe, qui, cle, adresse;
  };
  std::optional<CopieTenue> _copie_tenue() const;
  std::string _refus_copie_servie(const std::string& adresse) const;
  void _servir_copie();

 public:
  // For the phones, while this PC serves a copy of a member's folder and its arbiter has not chosen
  // (join as a new PC, or serve it on its own): what each write is answered; empty otherwise.
  std::string avis_copie() const;
  void refuser_si_copie() const;
  // For the phones, while a member tells us another companion answers as this PC: what each local write
  // is answered; empty otherwise.
  std::string avis_double() const;
  // For this PC's pages, while a member serving tournaments here is seen twice: which tournaments take no
  // result, and why; empty otherwise.
  std::string avis_tenus() const;
  // Before any device write: waits for this start's verdict on whether this PC serves a copy, and
  // refuses it then.
  Coroutine<void> attendre_verdict();
  // Before a write into one of this PC's own files: refused while this PC is seen twice or the
  // tournament `tag` is claimed by another member too; waits for the check of this start.
  Coroutine<void> verifier_ecriture_locale(std::string tag);
  // The arbiter's choice: this copy is an event of its own (its copied group state file goes). Refused
  // while the member it copies answers at the address its state file records: two files would then take
  // the same tournaments' results. With the server stopped, that address cannot be asked.
  Coroutine<void> servir_copie();
  void servir_copie_hors_ligne();

 private:
  // Refusals already logged (one line per kind and sender, not per request).
  std::set<std::string> signales_;
  // Nonces of the requests accepted lately, one table per sender so that one member's traffic never
  // refuses another's, and the same in the order they may be forgotten: each request forgets the
  // expired ones at the front, never scanning the table.
  struct Echeance {
    double quand;
    std::string nonce;
    std::string ip;  // a newcomer's address; empty in a member's table
  };
  struct Nonces {
    std::unordered_set<std::string> vus;
    std::deque<Echeance> echeances;
    // The newcomers' nonces held per address: each address fills only its share of the table.
    std::map<std::string, std::size_t> par_adresse;
  };
  std::map<std::string, Nonces> nonces_;
  // The identity keys of the members removed since the load: their signed requests are answered
  // "retiré", never counted as wrong codes against an address other members may share.
  std::map<std::string, std::string> retires_;
  // The last players list of each member (none: it did not answer), the time it came, and the members
  // being asked.
  std::map<std::string, std::pair<std::optional<Json>, double>> joueurs_lus_;
  std::set<std::string> joueurs_en_cours_;
  // PCs waiting for the arbiter to admit their join through us, and the time they asked.
  std::map<std::string, std::pair<Membre, double>> attentes_;
  // Key fingerprints the arbiter admitted by typing them, and when: their next join is let in,
  // whatever the waiting list holds.
  std::map<std::string, double> admis_par_empreinte_;
  // Addresses whose joins were logged lately, and when: one line per address and burst.
  std::map<std::string, double> salves_;
  // The joiner's side: the key of the member at each address that held our join, as its screen showed it.
  std::map<std::string, std::string> epingles_;
  // The voucher of the member that admitted us, which our arrival shows the others.
  Json parrainage_;

  // Referee challenges handed out: challenge -> (member, expiry).
  std::map<std::string, std::pair<std::string, double>> defis_;

 public:
  // A referee login or logout told to one member: the device's id stays here, the member gets a token
  // that it redeems once, from its confirmed address, for what only recognises that device.
  struct JetonArbitre {
    std::string membre;
    std::string client;
    bool connecte = false;
    double echeance = 0.0;
    // A logout: the digests of the other members' grants it ends, and the device's digest.
    std::vector<std::string> empreintes{};
    std::string appareil{};
    // Our entry of that login or logout: the member takes it with the token, its state file then
    // says it had seen it (a restart waits for a member holding it).
    Json acte{};
  };
  std::string _emettre_jeton(const std::string& id_membre, const std::string& client, bool connecte,
                             const std::vector<std::string>& empreintes = {}, const Json& acte = {});
  // The referee login or logout of device `client` here, as our entry of the group's list: the session
  // key enciphered under the referee key, the digest of the id, and its end (the end of our day). The
  // entry, null when none could be made.
  Json _acte_arbitre(const std::string& client, bool connecte,
                     const std::vector<std::string>& empreintes = {});
  // Takes the entry `acte` a token of member `emetteur` carried when it is that member's own and its
  // next number (one further on waits for the list: those before it would be skipped). Lock held.
  void _prendre_acte_du_jeton(const std::string& emetteur, const Json& acte, const std::string& cle_arbitre);
  // The redemption of `jeton` by member `demandeur` writing from `ip`: {cle, empreinte, connecte}
  // (the referee's session key here and HMAC-SHA256 of the device id under it); Refus, logged once
  // per member and cause, when it was not issued to that member, is used or expired, or `ip` is not
  // that member's confirmed address.
  Json _racheter_jeton(const std::string& jeton, const std::string& demandeur, const std::string& ip);

 private:
  std::map<std::string, JetonArbitre> jetons_;
  mutable std::map<std::string, std::string> cles_;
  mutable std::string mdp_derive_, id_derive_, cle_arbitre_;
};

}  // namespace qw::groupe
