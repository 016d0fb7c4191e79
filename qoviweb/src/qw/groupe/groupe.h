// The server group of the web companion. So far a companion serves alone: it is in no group, owns
// every tournament it opened, and its tournament list is its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "acces/acces.h"

namespace qw::groupe {

inline constexpr int PERIODE = 5;  // seconds between two polling rounds
inline constexpr int ESSAIS = 3;
inline constexpr int DELAI = 3;
inline constexpr int DELAI_RELAIS = 9;

inline constexpr std::string_view H_GROUPE = "X-Qoviweb-Groupe";
inline constexpr std::string_view H_CODE = "X-Qoviweb-Code";
inline constexpr std::string_view H_MEMBRE = "X-Qoviweb-Membre";
inline constexpr std::string_view H_NOM = "X-Qoviweb-Nom";
inline constexpr std::string_view H_PORT = "X-Qoviweb-Port";
inline constexpr std::string_view H_CLIENT = "X-Qoviweb-Client";
inline constexpr std::string_view H_ARBITRE = "X-Qoviweb-Arbitre";
inline constexpr std::string_view H_RELAIS = "X-Qoviweb-Relais";

inline constexpr std::string_view INCONNU = "inconnu";
inline constexpr std::string_view EN_LIGNE = "en ligne";
inline constexpr std::string_view INJOIGNABLE = "injoignable";

struct Membre {
  std::string id;
  std::string nom;
  std::string adresse;
  Json tournois = Json::array();
  std::string etat = std::string(INCONNU);
};

class Groupe {
 public:
  explicit Groupe(Acces& acces) : acces_(acces) {}

  // Whether this companion belongs to a group.
  bool actif() const { return false; }
  // The member holding `tag` for another member's tournament; none for a local or unknown tag.
  std::optional<Membre> proprietaire(const std::string& tag) const;
  // The tournaments list of /api/config: the local entries sorted by "ordre" (entries without it last).
  Json tournois(const Json& locaux, const EnsembleTags& arbitre, bool protege) const;
  // Tags of the other members' tournaments.
  Tags tags_distants() const { return {}; }
  // The summaries of the local tournaments that a member publishes in its state, read on the access
  // thread; `fin` as for `Acces::executer`.
  void resumes_locaux(Acces::Fin fin) const;

 private:
  Acces& acces_;
};

}  // namespace qw::groupe
