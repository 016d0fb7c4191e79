// Pairing a round from the tab: the engine's round, a whole round robin, the refusals that explain why
// nothing is paired, and the warning when the boards overlap another tournament's of the event.
#pragma once

#include <functional>
#include <string>

#include "mainframe/commandes/fenetre.h"

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms {

class OngletActions;

// The tie-break window of a cup match (stage, the two players); true when the arbiter saved one.
using DepartagerCoupe = std::function<bool(int tour, int a, int b)>;

// Without `departager`, a cup match tied in games ends the cup pairing as a closed window does.
void apparier_ronde(OngletActions& o, bool complementaire = false, const DepartagerCoupe& departager = {});
void apparier_coupe(OngletActions& o, const DepartagerCoupe& departager = {});
void alerte_tables(OngletActions& o);

// The page commands of pairing, unpairing and checking; false for the others.
bool executer_apparier(OngletActions& o, app::mainframe::MethodePage m);

// Shared by the pairing and unpairing actions.
// Every player's game of rounds `premiere` to `derniere`: what a pairing or an unpairing aims at.
std::string etat_rondes(const db::Tournoi& t, int premiere, int derniere);
// The main window's menus and tools follow the tab's tournament.
void maj_etat(OngletActions& o);
// The Tirage page, and `texte` in the report line.
void montrer_tirage(OngletActions& o, const std::string& texte);

}  // namespace qovi::forms
