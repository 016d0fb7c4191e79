// The one-key commands of the players lists and of zone 1, F4 anywhere in the tab, and the binding of
// everything the players lists and zone 1 answer (clicks, keys, context menus).
#pragma once

#include <optional>

#include "mainframe/commandes/fenetre.h"
#include "tournoi/actions/menus/menus.h"

class wxKeyEvent;

namespace qovi::forms {

class OngletActions;

enum class CommandeJoueurs {
  modifier,
  supprimer,
  forfait_general,
  retour_definitif,
  apparier_B,
  apparier_N,
  apparier_X,
  bye1,
  bye_demi,
  annuler_bye,
  pointage
};
enum class CommandeIndispo { retour_ronde, bye1, bye_demi, annuler_bye, modifier, supprimer };

// By key-down code; none: the key goes on to the list. Keypad digits have codes of their own.
std::optional<CommandeJoueurs> commande_joueurs(int code);
std::optional<CommandeIndispo> commande_indispo(int code);
// The digit that a main-row key types without Shift on an AZERTY keyboard ("é" 2, "'" 4...), read from
// the character event: 0, 4 and 6 only, keypad digits never.
std::optional<int> chiffre_azerty(const wxKeyEvent& evt);

void executer(OngletActions& o, const ActionsExternes& ext, CommandeJoueurs c);
void executer(OngletActions& o, const ActionsExternes& ext, CommandeIndispo c);

// Key-down and character events of the lists.
void _key_joueurs(OngletActions& o, const ActionsExternes& ext, wxKeyEvent& evt);
void _key_indispo(OngletActions& o, const ActionsExternes& ext, wxKeyEvent& evt);
void _char_joueurs(OngletActions& o, const ActionsExternes& ext, wxKeyEvent& evt);
void _char_indispo(OngletActions& o, const ActionsExternes& ext, wxKeyEvent& evt);
// F4 without a modifier: the tool bar's player search, its text selected.
void _char_hook(OngletActions& o, wxKeyEvent& evt);

// Binds the clicks, keys and context menus of the two players lists and of zone 1, and F4 on the tab.
void lier_joueurs(OngletActions& o, ActionsExternes ext = {});
// The main window's commands handled here (`forfait_non_pointes`); false for the others.
bool executer_joueurs(OngletActions& o, app::mainframe::MethodePage m);

}  // namespace qovi::forms
