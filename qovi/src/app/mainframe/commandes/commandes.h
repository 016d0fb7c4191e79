// The main window's command table and its dispatcher `on_menu`: every menu entry, tool and field id
// becomes one action on the window and the page current when the call starts.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "mainframe/commandes/fenetre.h"

namespace qovi::app {
class Config;
}

namespace qovi::app::mainframe {

using Action = std::function<void()>;
using TableCommandes = std::unordered_map<std::string, Action>;

inline constexpr std::size_t NB_COMMANDES = 106;

// Dropped without a message when there is no current page.
inline const std::set<std::string, std::less<>> IGNORES_SANS_PAGE = {"BtPlayerForm",
                                                                     "PointeurNom",
                                                                     "FiltreJoueur",
                                                                     "BtApparier",
                                                                     "BtDesapparier",
                                                                     "BtPublier",
                                                                     "BtVoirSite",
                                                                     "MenuExportMaJ",
                                                                     "MenuExportMaJFide",
                                                                     "MenuExportRestaurer",
                                                                     "MenuDiversPrix",
                                                                     "MenuAvanceCompareEngines",
                                                                     "MenuAvanceCompareTiebreaks",
                                                                     "MenuAvanceSimulation"};

// Building runs nothing. A row that needs a page does nothing when `page` is none.
TableCommandes table_commandes(Fenetre& fenetre, Page* page);

// Recent-list prefixes first, then the table; ids known nowhere get `not_available`. Catches nothing.
void on_menu(Fenetre& fenetre, Config& preferences, const std::string& nom);

}  // namespace qovi::app::mainframe
