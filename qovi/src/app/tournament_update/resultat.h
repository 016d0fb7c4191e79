// What a players update computed, before anything is written: one change record per player whose card
// differs from the source, and the players the source did not give.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fichier/odbc/valeur.h"

namespace qovi::app::tournament_update {

// Field name -> value, in the order the report shows them.
using Champs = std::vector<std::pair<std::string, db::Valeur>>;

// The changes of one player. Callers tell records apart by their address.
struct Changement {
  int ref = 0;           // the player's Ref in the tournament
  int rang = 0;          // his place in the tournament's player list
  std::string nom;       // as the tournament names him
  std::string nom_base;  // as the source names him
  bool nom_different = false;
  std::string nr_ffe;
  std::string fide_id;
  db::Fiche valeurs;  // every column to write, shown or not
  Champs visibles;    // the changes the report shows
  std::map<std::string, db::Valeur> anciennes;
  std::map<std::string, std::string> notes;

  // Notes the column's new value (replacing an earlier one); shown in the report when `visible`.
  void changer(const std::string& colonne, const db::Valeur& ancienne, const db::Valeur& nouvelle,
               bool visible = true);
};

struct Resultat {
  // A deque: records keep their address while the rate replacements add some.
  std::deque<Changement> changements;
  int identiques = 0;                                  // players found and already up to date
  bool club = true;                                    // clubs and leagues were compared
  std::vector<std::pair<std::string, int>> fide_lent;  // rate -> players given the slow FIDE Elo
  std::vector<std::string> absents;                    // players the source does not give
  int ignores = 0;                                     // players without FIDE ID (FIDE list only)
  std::vector<int> refs_identiques;                    // Refs counted in `identiques`

  Changement* changement_de(int ref);
};

// The value of `cle` in `champs`, none when it has none.
const db::Valeur* valeur_de(const Champs& champs, std::string_view cle);

// Two cell values say the same: both empty, the same number, the same day, or the same trimmed text.
bool meme_valeur(const db::Valeur& a, const db::Valeur& b);
// Empty: null or a text of white space only.
bool vide(const db::Valeur& v);

}  // namespace qovi::app::tournament_update
