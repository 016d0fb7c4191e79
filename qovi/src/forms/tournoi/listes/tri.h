// Order of the rows of the tab's lists: sort keys by logical column, header clicks, the sort
// arrow and the points texts. Texts compare as in the event's players list, accents and case folded
// (BÉRANGER before BRU); ties stay in ascending name order in both directions.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "fichier/tournoi.h"
#include "tournoi/listes/colonnes.h"

namespace qovi::forms {

using ElementCle = std::variant<double, std::string>;
using Cle = std::vector<ElementCle>;
using CleJoueur = std::function<Cle(const db::Joueur&)>;
using ClePairing = std::function<Cle(const db::Appariement&)>;

struct Tri {
  int colonne = 0;
  bool ascendant = true;
  bool operator==(const Tri&) const = default;
};
// Ref -> fictitious points of the active round (non-zero entries only).
using Fictifs = std::map<int, double>;

// (Nom, Prenom) in their comparable form.
Cle cle_nom(const db::Joueur& j);
// Players lists; `ins` for the Joueurs page. Round and draw numbers are read once, here.
// std::out_of_range for 0, C_NUM or a column outside the table.
CleJoueur cle_colonne(const db::Tournoi& t, int col, bool ins, const Fictifs& fictifs);
// Zone 1 in round r (columns I_ST to I_PTS).
CleJoueur cle_indispo(int col, int r);
// Zone 3 in round r (logical columns 0 to 8).
ClePairing cle_pairing(int col, int r);

// Rows in their order, as Refs (players) or board numbers (zone 3).
std::vector<int> ordonner_joueurs(const db::Tournoi& t, std::vector<const db::Joueur*> joueurs,
                                  const std::optional<Tri>& tri, bool ins, const Fictifs& fictifs);
std::vector<int> ordonner_indispo(std::vector<const db::Joueur*> joueurs, const Tri& tri, int r);
std::vector<int> ordonner_tables(std::vector<db::Appariement> tables, const Tri& tri, int r);

// A header click: the new choice, none when the click changes nothing (no refresh).
std::optional<Tri> clic_entete_joueurs(const std::optional<Tri>& courant, std::optional<int> col);
std::optional<Tri> clic_entete_indispo(const Tri& courant, int col);
std::optional<Tri> clic_entete_pairings(const Tri& courant, std::optional<int> col);

// Screen position and direction of the sort arrow, none when it is to be removed.
std::optional<std::pair<int, bool>> fleche(const std::optional<Tri>& tri, const PlanColonnes& plan);

// Round after which a players list counts points: the total on the Joueurs page, the points
// before the active round in zone 2.
int pts_ronde(const db::Tournoi& t, bool ins);
double fictif(const db::Joueur& j, const Fictifs& fictifs);
// Points after round n, with the fictitious points after a "+" when n is the round before the
// active one ("10½+1").
std::string pts(const db::Tournoi& t, const db::Joueur& j, int n, const Fictifs& fictifs);

}  // namespace qovi::forms
