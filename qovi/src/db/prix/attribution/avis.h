// What the prize window and the prize winners page tell the arbiter beside the awarding: the zone lines
// that no player of the tournament belongs to, the players the Elo bands leave out for want of a typed
// rating, and the money of the general prize that the sharing leaves unpaid.
#pragma once

#include <string>
#include <vector>

#include "prix/attribution/attribution.h"

namespace qovi::db::prix {

// A player whose card holds a rating that the bands do not count.
struct CoteEcartee {
  const Joueur* joueur = nullptr;
  long long cote = 0;
  std::string type;  // as on the card, blanks removed: "" or "E"
};

// One text per zone line in force with a prize whose zone is no player's.
std::vector<std::string> zones_sans_joueur(const Objet& definition, const ClassementPrix& classement);

// "" when the definition has no Elo band in force with a prize, when unrated players are given a
// band rating ("elo_nc"), or when nobody is left out.
std::string hors_tranches(const Objet& definition, const std::vector<CoteEcartee>& ecartees);

// The planned money of the general places handed out less what the general line pays, in euros
// rounded to the cent: what "aucun" leaves unpaid.
double reste_general(const Objet& definition, const Attribution& attribution);
// "" when nothing is left, else where the remainder of the sharing goes.
std::string texte_reste(const Objet& definition, const Attribution& attribution);

}  // namespace qovi::db::prix
