// The tab's side of the main window's right-hand panel: the zone that last had the focus, the panel's
// context, which player buttons are enabled, whom they aim at, and a button's action.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

class wxWindow;

namespace qovi::forms {

class OngletActions;

// `zone_active`: the focus is in one of the tab's lists. True when it or the zone changed.
bool focus_zone(OngletActions& o, bool& zone_active, wxWindow* fenetre);
// "joueurs", "tables", "dispo", "indispo", or none.
std::optional<std::string> contexte_volet(OngletActions& o);
// Action key -> button enabled.
std::map<std::string, bool> actions_volet(OngletActions& o, const std::optional<std::string>& contexte);
// The players aimed at: (text, tooltip).
std::pair<std::string, std::optional<std::string>> cible_volet(OngletActions& o,
                                                               const std::optional<std::string>& contexte);
void action_volet(OngletActions& o, const std::string& cle);

}  // namespace qovi::forms
