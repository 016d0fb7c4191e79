// The context menu of zone 3: the results of the selected board with their keypad keys, the cup
// tie-break, the colour swap, unpairing, a backup, the copy of the rows and the player card.
#pragma once

#include <functional>
#include <optional>

#include "clavier/raccourcis.h"
#include "fichier/tournoi.h"
#include "tournoi/actions/menus/menus.h"
#include "tournoi/actions/saisie/tables.h"

namespace qovi::forms {

class OngletActions;

// What the menu reads at the right click.
struct EtatMenuTables {
  bool table = false;      // a board is selected
  bool partie = false;     // ... and it has a Black player
  bool coupe = false;      // the tournament is a knock-out cup
  bool egalite = false;    // the board is a cup match tied in games
  int toutes_rondes = 0;   // a round robin's round shown (0: not a round robin)
  bool appareils = false;  // ... to which the devices may be sent, and are not yet
};
struct OperationsTables {
  std::function<void(int code)> set_resultat;
  std::function<void()> departager, permuter, desapparier, sauvegarder, copier, modifier, appareils;
};
// Each label that has a key ends with the arbiter's current key of that action ("[1]").
EntreesMenu menu_tables(const EtatMenuTables& e, const OperationsTables& op, const app::Touches& touches);

// What the tables menu needs of other modules of the tab.
struct ActionsMenuTables {
  AutresActionsTables autres;
  // True when the board is a cup match tied in games (its tie-break decided or not).
  std::function<bool(OngletActions&, const db::Appariement&)> egalite;
};

// The menu as the tab shows it now; the tie-break and the card act on the board selected now.
EntreesMenu entrees_tables(OngletActions& o, const ActionsMenuTables& a);
void _ctx_pairings(OngletActions& o, const ActionsMenuTables& a);
// Binds the context menu of zone 3.
void lier_menu_tables(OngletActions& o, ActionsMenuTables a = {});

}  // namespace qovi::forms
