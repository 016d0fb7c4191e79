/*
 * Sums up an open tournament for display: the name, the player count, and the rounds paired and
 * played.
 */
#include "restauration/lecture.h"

#include <fmt/format.h>

#include "fichier/tournoi.h"
#include "rejeu/relecture.h"

namespace qovi::forms::restauration {

Lecture lire(const db::Tournoi& t) {
  Lecture l{t.nom(), t.joueurs().size(), {}, {}};
  for (const auto& [cle, partie] : db::rejeu::resultats(t)) {
    // Sets count a round once however many games it has; one nonzero result makes it played.
    l.appariees.insert(cle.first);
    if (partie.second != 0) l.jouees.insert(cle.first);
  }
  return l;
}

std::string texte_contenu(const Lecture& l) {
  return fmt::format("{} joueur(s), {} ronde(s) jouée(s)", l.joueurs, l.jouees.size());
}

}  // namespace qovi::forms::restauration
