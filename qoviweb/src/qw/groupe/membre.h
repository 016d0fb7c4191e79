// What the members of a server group share: timings, header names, member states, the member record
// and the small rules on ids, addresses and header texts that every member applies the same way.
#pragma once

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "acces/fil/futur.h"

namespace qw::groupe {

inline constexpr int PERIODE = 5;  // seconds between two polling rounds
inline constexpr int ESSAIS = 3;   // failed polls in a row before a member is unreachable
inline constexpr int DELAI = 3;
// What a companion in no group answers a member's request.
inline constexpr const char* HORS_GROUPE = "Ce qoviweb n'est dans aucun groupe.";
inline constexpr int MESURES_HEURE = 8;
inline constexpr int DELAI_RELAIS = 9;
inline constexpr double DELAI_REFUS_CODE = 1.0;
inline constexpr int ANNONCE_COPIE_MAX = 64000;
// How far ahead of the group clock a banner version may be and still be taken over.
inline constexpr double AVANCE_ANNONCE_MAX = 60.0;
// Nonces kept per member for twice the replay window: a member sending more than this is refused alone.
inline constexpr std::size_t NONCES_MAX = 200000;
// Tournaments a member may publish: an event has a handful; a longer list is refused whole.
inline constexpr std::size_t TOURNOIS_MEMBRE_MAX = 100;
// Member names are cut to this many characters in the state file.
inline constexpr std::size_t NOM_MEMBRE_MAX = 40;
// The group's changes: numbers and orders stay below this; an entry names at most this many members
// (codes sealed, removals, a device's digests), and a group code is at most this many bytes.
inline constexpr long long NUMERO_MAX = 1'000'000'000'000LL;
inline constexpr std::size_t MEMBRES_PAR_ACTE = 64;
inline constexpr std::size_t CODE_GROUPE_MAX = 256;
// How far past the highest order it holds a PC takes an order it cannot check (no referee password, a
// state file, a join reply): an honest group's orders grow by one per change.
inline constexpr long long ECART_ORDRE = 1000;

inline constexpr std::string_view H_GROUPE = "X-Qoviweb-Groupe";
inline constexpr std::string_view H_MEMBRE = "X-Qoviweb-Membre";
inline constexpr std::string_view H_NOM = "X-Qoviweb-Nom";
inline constexpr std::string_view H_PORT = "X-Qoviweb-Port";
inline constexpr std::string_view H_CLIENT = "X-Qoviweb-Client";
inline constexpr std::string_view H_ARBITRE = "X-Qoviweb-Arbitre";
// A relayed referee request: the device's digest under the referee key, for the owner to refuse a device
// whose logout it holds.
inline constexpr std::string_view H_APPAREIL_ARBITRE = "X-Qoviweb-Appareil-Arbitre";
inline constexpr std::string_view H_RELAIS = "X-Qoviweb-Relais";
// Signed requests between members (groupe/reseau/signature.h).
inline constexpr std::string_view H_DESTINATAIRE = "X-Qoviweb-Destinataire";
inline constexpr std::string_view H_HEURE = "X-Qoviweb-Heure";
inline constexpr std::string_view H_NONCE = "X-Qoviweb-Nonce";
inline constexpr std::string_view H_SIGNATURE = "X-Qoviweb-Signature";
inline constexpr std::string_view H_DEFI = "X-Qoviweb-Defi";
inline constexpr std::string_view H_PREUVE = "X-Qoviweb-Preuve";
inline constexpr std::string_view H_SIGNATURE_MEMBRE = "X-Qoviweb-Signature-Membre";

inline constexpr std::string_view INCONNU = "inconnu";
inline constexpr std::string_view EN_LIGNE = "en ligne";
inline constexpr std::string_view INJOIGNABLE = "injoignable";
// What a member answers a PC it removed from the group.
inline constexpr std::string_view RETIRE = "retiré";

// A new group or member id: 12 lower-case hex digits of a random version-4 UUID.
std::string nouvel_id();
// Ids come from other PCs: anything but 12 lower-case hex digits is refused.
bool id_valide(std::string_view id);
// Path of the group state file: "web_" + the event file's name, beside it.
std::string chemin_etat(const std::string& chemin_evenement);
// Equality whose time does not tell where two texts differ (codes, ids).
bool _egal(std::string_view a, std::string_view b);
// A value another member sent, as text: a string as it is, anything else as JSON.
std::string en_texte(const Json& v);
// A text item of an object another member sent; empty when absent or not text.
std::string texte_de(const Json& d, const char* cle);
// Entry time of a public member form; 0.0 when absent or unreadable.
double _entree(const Json& d);
// Where a member that spoke from `ip` is reached: "ip:port", empty when the port it sent is no number.
std::string adresse_expediteur(const std::string& ip, const std::string& port);
// "host:port" with a plain host name or IPv4 address and a port from 1 to 65535.
bool adresse_valide(std::string_view adresse);
// Header texts: UTF-8 percent-encoding, letters, digits and "_.-~/" as they are.
std::string coder_entete(std::string_view texte);
// The reverse; a malformed escape is kept as it stands.
std::string decoder_entete(std::string_view texte);
// A member name from another PC as it may be stored: no control characters, at most 40 characters.
std::string nom_propre(std::string_view nom);

struct Membre {
  explicit Membre(std::string id_ = {}, std::string nom_ = {}, std::string adresse_ = {})
      : id(std::move(id_)), nom(std::move(nom_)), adresse(std::move(adresse_)) {}

  std::string id;
  std::string nom;
  std::string adresse;
  // Its public identity key, registered by its join: every request it sends is signed with it.
  std::string cle;
  // Its public key for what is enciphered for it alone (a new group code), published with its join.
  std::string chiffrement;
  // Its own record as its last poll reply gave it, signed with its key: handed on to the PCs that join
  // through us, which take no member on our word alone.
  Json fiche;
  Json tournois = Json::array();
  // When we first saw it publish each of its tags (our clock), kept while it goes on publishing it and in
  // the state file; a tag from a file written before these dates ranks as published at 0.
  std::map<std::string, double> publies;
  std::string etat = std::string(INCONNU);
  double dernier = 0.0;
  int echecs = 0;
  double entree = 0.0;
  std::optional<double> ecart;
  // It proved our referee password (or we have none) at the last comparison: only then do its banner
  // and clock count here, since both are the arbiter's.
  bool fiable = false;
  // Another companion answering under its id there, with a start of its own, while it answers at
  // `adresse`: one of the two serves a copy of its folder. Nothing is relayed to it meanwhile, until an
  // arbiter makes one of the two leave: a missed round proves nothing of which one is the copy.
  std::string double_adresse;
  // (round trip, offset) of the last exchanges, oldest first.
  std::vector<std::pair<double, double>> mesures;

  // The form other members see: {id, nom, adresse, entree, cle, chiffrement}.
  Json public_() const;
  // A member from that form as another member sent it: name cleaned, address kept only when valid.
  static Membre depuis_public(const Json& d);
  // Display and reference order: entry time (none last), lower-case name, id.
  std::tuple<double, std::string, std::string> rang() const;
  // One exchange sent at `depart`, answered at `arrivee` (our clock) with the member's clock `heure`.
  // The offset kept is that of the quickest of the last exchanges: it is the least blurred by the network.
  void mesurer(double depart, double arrivee, double heure);
  // The tags of its published tournaments, in its order.
  std::vector<std::string> tags() const;
  // Takes `liste` as its tournaments at `maintenant`: a tag it did not publish before is dated now.
  void publier(const Json& liste, double maintenant);
  double publie(const std::string& tag) const;
  // A poll or request from it succeeded, or a poll failed.
  void joint(double maintenant);
  void manque();
};

// Seconds a local write waits, at a start in a group, for the check that no other companion answers as
// this PC, before it is refused.
inline constexpr int ATTENTE_VERIFICATION = 8;
// What a member answers requests signed as another member from the address it does not hold for it.
inline constexpr std::string_view DOUBLE = "double";

// Beyond this gap with the members a PC's clock is off: a referee login made on one of them ends with that
// PC's day, which may be over on this one's clock.
inline constexpr double HORLOGE_DECALEE = 3600.0;
// For the group tab: which clocks are off, from the members' measured offsets;
// empty when none is. This PC's own when every member measured (two or more) is off the same way.
std::string horloges_decalees(const std::vector<Membre>& membres);

}  // namespace qw::groupe
