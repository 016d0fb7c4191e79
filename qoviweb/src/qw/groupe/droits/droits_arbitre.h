// Which referee logins this PC honours, decided from the group's list alone: which entries may go,
// whether a login is ended, whether a device's logout goes to the group, and the hold after a restart
// with when it lifts. No network, clock or file here: the group hands it the entries it took (checked
// already: in their one form, proved where this PC holds the referee password), what its members
// answered, what its state file held, and the time.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "groupe/membre.h"

namespace qw::groupe {

// A logout stays a day past the end of the day it was made: no login it ends is honoured anywhere
// after that (a grant ends at the latest a day after it was taken).
inline constexpr double JOUR = 86400.0;

bool acte_arbitre(const Json& a);
bool sortie_arbitre(const Json& a);
// Whether two referee entries name one device: by the digest every holder of the password draws from
// its id, or (entries of before it) by a digest of one member's grant.
bool meme_appareil(const Json& a, const Json& b);
// Whether login `connexion` no longer grants anything at `maintenant`: past its end, or ended by a
// logout of the same device among `actes` (a login gives a fresh id, so any logout naming the device
// came after it).
bool connexion_finie(const Json& connexion, const std::vector<Json>& actes, double maintenant);
// Whether `actes` hold a login of device `appareil` (its digest under the referee key) still running.
bool connexion_en_cours(const std::vector<Json>& actes, const std::string& appareil, double maintenant);
// Whether a device's logout here makes an entry and a token for the group: only when it holds referee
// rights here (`droits_ici`: logged in here or granted from another PC, held back after a restart or
// not) or a login of it runs in the list. Any other phone's logout ends nothing anywhere.
bool sortie_a_diffuser(bool droits_ici, bool connexion_tenue);

// Which of `actes` may be dropped at `maintenant` (true at their index). With the referee password
// (`prouves`: every entry held is proved) only what can no longer matter goes: a login ended, a logout
// of an earlier day; each author's newest stays, so that its numbers go on from it. Whatever their
// kind, an author's entries never weigh more than `OCTETS_PAR_AUTEUR` here, the oldest going first: only
// a holder of the password could fill that much. Without the password nothing applies here, and each
// author keeps its newest `ACTES_PAR_AUTEUR`, as what it hands on unchecked.
inline constexpr std::size_t ACTES_PAR_AUTEUR = 200;
inline constexpr std::size_t OCTETS_PAR_AUTEUR = 512 * 1024;
std::vector<bool> a_elaguer(const std::vector<Json>& actes, double maintenant, bool prouves);

// The hold of a restarted PC: until the group's list is taken again, no referee login from before the
// restart is honoured here (one may have ended while this PC was off). It lifts on a member not itself
// waiting that holds our referee password, whose replies handed us all it had and proved, entry by entry
// signed by its author, that it holds at least what our state file held of each other author; or, when
// the whole group restarted (every member answered, waiting or not), once every member handed us all it
// holds: each author holds its own logouts, so between them the state files hold every logout there is.
// A member without the password takes no entry on trust and may hand us true entries while it withholds
// a later logout: it never lifts the hold alone.
class AttenteListe {
 public:
  // The state file read: `tenus`, the highest number held of each other member's entries.
  void commencer(std::map<std::string, long long> tenus);
  void arreter();
  bool attend() const { return attend_; }
  // What our replies say we hold while waiting: one below what the file held of each author, so that
  // each member hands that entry again and so proves it holds it.
  std::map<std::string, long long> vus_annonces(std::map<std::string, long long> vus) const;
  // Entry `numero` of `auteur`, proved by its author, handed by member `source`.
  void prouve(const std::string& source, const std::string& auteur, long long numero);
  // Member `source`'s poll reply: whether it waits itself, whether it was all it had for us, and whether
  // it proved it holds our referee password. `membres`: the group's members now. Whether the hold lifts
  // on it.
  bool reponse(const std::string& source, bool attend, bool toute, bool arbitre,
               const std::set<std::string>& membres);
  // Member `source` did not answer, or left the group.
  void sans_reponse(const std::string& source);
  void oublier(const std::string& membre);
  // The members that have not handed us all they hold, of `membres`, while waiting.
  std::vector<std::string> attendus(const std::set<std::string>& membres) const;
  // Whether member `source` proved it holds what we held (it counts as behind otherwise).
  bool couvre(const std::string& source) const;
  // How it lifted: by one member (its id), or by all (empty).
  std::optional<std::string> levee() const { return levee_; }

 private:
  bool attend_ = false;
  std::map<std::string, long long> tenus_;
  std::map<std::string, std::map<std::string, long long>> preuves_;
  // Each member's last reply since the hold began: it was all it had for us.
  std::map<std::string, bool> toutes_;
  std::optional<std::string> levee_;
};

}  // namespace qw::groupe
