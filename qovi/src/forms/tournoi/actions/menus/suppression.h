// Deleting players from the tab: a player paired in any round is refused with a notice, the others are
// deleted after one question.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms {

class OngletActions;

// A player refused because he is paired, and the first round where he is.
struct Apparie {
  std::string nom;
  int ronde = 0;
};
// The notice of the refused players; `demandes`: how many players were asked for.
std::string texte_refus(const std::vector<Apparie>& apparies, std::size_t demandes);
std::string question_suppression(const std::vector<std::string>& noms);
// What a deletion aims at: each player, present or not, and his first paired round.
std::string etat_suppression(const db::Tournoi& t, const std::vector<int>& refs);

// None: the selected players of the players list shown.
void supprimer_joueurs(OngletActions& o, std::optional<std::vector<int>> refs = std::nullopt);

}  // namespace qovi::forms
