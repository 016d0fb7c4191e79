// The simulation group of the round-navigation bar: shown only while a simulation is retained, with the
// choice of the pairing engine that every tournament uses (key engine of [general] in qovi.xni).
#pragma once

#include <functional>
#include <string>

class wxChoice;
class wxWindow;

namespace qovi::forms {

class BarreParcours;

// `visible`: the simulation window's answer for the tournament; `nom`: the retained simulation ("" for
// none), named in BtSimJouer's tooltip even while the group is hidden. The engine choice is filled
// before the group is shown. The tab then updates its status strip and places the bar when asked to.
void maj_boutons_simulation(BarreParcours& barre, bool visible, const std::string& nom);

// The retained simulation's name while the group is shown, "" otherwise (for the tab's status strip).
std::string nom_simulation(bool visible, const std::string& nom);

// The engines in the order of `moteurs()`, the items kept when unchanged; the current engine selected,
// nothing when it is not among them. An unreadable qovi.xni empties the choice.
void maj_choix_moteur(wxChoice* choix);

// Stores `nom` as the engine of every tournament. On failure: the error box over `onglet`, the choice
// put back on the engine the file still names, and false.
bool _choix_moteur(wxWindow* onglet, wxChoice* choix, const std::string& nom);

// "Moteur d'appariement : " and the engine now configured, for the main status strip after a store.
std::string info_moteur();

// ChoixMoteur stores the engine, then `moteur_enregistre` (the main window's `maj_moteur` and
// `set_info(info_moteur())`); BtSimComparer calls `comparer` (the engine comparison).
void lier_simulation(BarreParcours& barre, wxWindow* onglet, std::function<void()> moteur_enregistre,
                     std::function<void()> comparer);

}  // namespace qovi::forms
