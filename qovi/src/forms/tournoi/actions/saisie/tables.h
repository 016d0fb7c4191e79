// Zone 3 of the Rondes page under the keyboard and the mouse: the arbiter's one-key table actions, the
// side of a table the last click designated, the player's card on a double click; and the manual
// pairing from zone 2 and the colour swap of a board.
#pragma once

#include "tournoi/actions/ecriture/selection.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "clavier/raccourcis.h"
#include "fichier/tournoi.h"
#include "mainframe/commandes/fenetre.h"

class wxKeyEvent;
class wxMouseEvent;

namespace qovi::forms {

class OngletActions;

// ---- without the toolkit

// What a key asks of zone 3: an action of the tables zone and, for a result, its code.
struct CommandeTable {
  std::string action;
  std::optional<int> code;
  bool operator==(const CommandeTable&) const = default;
};
// None when a modifier is held or the key belongs to no action.
std::optional<CommandeTable> commande_table(const app::Touches& touches,
                                            const std::optional<std::string>& touche, bool modificateur);
// "N" for a logical column of Black's side, "B" for any other place.
std::string cote_colonne(std::optional<int> logique);
// The Ref of the player on side `cote` of a board; White for the bye's board.
int joueur_table(const db::Appariement& a, std::string_view cote);

// ---- on the tab

// The last click's side of the selected board.
std::optional<int> joueur_table(OngletActions& o, const db::Appariement& a);

// `couleur`: "B" or "N" remembers the player of zone 2 for that colour and pairs once both are chosen;
// "X" pairs him with the bye at once.
void apparier_manuel(OngletActions& o, std::string_view couleur);
// Swaps the colours of the selected board; each player keeps his result.
void permuter(OngletActions& o);

// Table actions whose operations live in other modules of the tab.
struct AutresActionsTables {
  std::function<void(OngletActions&)> desapparier;
  // True when `a` is a cup match tied in games and its tie-break was started.
  std::function<bool(OngletActions&, const std::optional<db::Appariement>& a)> departager;
};

void _key_pairings(OngletActions& o, wxKeyEvent& e, const AutresActionsTables& autres = {});
void _clic_table(OngletActions& o, wxMouseEvent& e);
void _dclick_pairing(OngletActions& o, wxMouseEvent& e);

// Binds the keys, clicks and double clicks of zone 3.
void lier_tables(OngletActions& o, AutresActionsTables autres = {});
// The main window's commands of this module; false for the others.
bool executer_tables(OngletActions& o, app::mainframe::MethodePage m);

}  // namespace qovi::forms
