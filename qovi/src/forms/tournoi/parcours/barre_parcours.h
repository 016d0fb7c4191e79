// The round-navigation bar of a tournament tab: the simulation group, the three pairing buttons and the
// round navigation, a panel of the tab kept at the right end of the notebook's tab row.
#pragma once

#include <wx/panel.h>

#include <array>
#include <string>

#include "base/formulaires/controles.h"
#include "fichier/tournoi.h"

class wxBoxSizer;
class wxChoice;
class wxNotebook;
class wxStaticText;

namespace common3::ui {
class MarqueOnglets;
}

namespace qovi::forms {

class OngletRondes;

class BarreParcours : public wxPanel, public ControlesMixin {
 public:
  explicit BarreParcours(wxWindow* parent);

  // The engine choice, the comparison and the four simulation buttons, shown or hidden as a whole.
  wxBoxSizer* groupe_simulation = nullptr;
  // False for a file that is never paired: the pairing buttons and their separator stay hidden.
  bool vues_permises = true;
};

// The pairing button, the two pairing-sheet buttons and their separator.
inline constexpr const char* VUES_BARRE[] = {"BtRdApparier", "BtRdAlpha", "BtRdTable", "SepRdApparier"};
// Where the bar still covers a tab without those, the round buttons give way too, a pair at a time: the
// first and last, then the previous and next (the round selector reaches every round).
inline constexpr std::array<std::array<const char*, 2>, 2> NAVIGATION_CEDANTE = {
    {{"CmdFirstRound", "CmdLastRound"}, {"CmdPreviousRound", "CmdNextRound"}}};

// Built on `parent` (the tab) and shown; the caller hides it until the first placing.
BarreParcours* construire_barre_parcours(wxWindow* parent);

// "Ronde 1" … "Ronde n", rebuilt only when the number of rounds changed; the active round selected,
// nothing before the first round or past the last.
void _maj_combo_ronde(wxChoice* choix, const db::Tournoi& t);

// The round selector and the four navigation buttons on the active round; every change of the active
// round ends here (the tab's `changement_ronde` calls it).
void maj_parcours(BarreParcours& barre, const db::Tournoi& t);

// The bar at the right end of the tab row, the waiting-list label (none for an ordinary file) right of
// the last tab, then the tab marks placed again. Where the bar would cover a tab, its pairing buttons give
// way (the Tournoi and Editions menus have the same commands), then the round buttons as
// `NAVIGATION_CEDANTE` says; they come back once there is room. Does
// nothing while the tab is being destroyed, or while the notebook has no page or no width yet.
void _placer_barre(BarreParcours* barre, wxNotebook* pages, wxStaticText* etiquette,
                   common3::ui::MarqueOnglets* onglets);

// `_placer_barre` from the event loop, so that it measures the notebook after the layout in progress;
// nothing when the tab (`onglet`, owner of the others) is gone by then.
void placer_barre_plus_tard(wxWindow* onglet, BarreParcours* barre, wxNotebook* pages,
                            wxStaticText* etiquette, common3::ui::MarqueOnglets* onglets);

// The four navigation buttons and the round selector move `o` between rounds.
void lier_parcours(BarreParcours& barre, OngletRondes& o);

// The question before moving past an unfinished round: Yes/No, warning icon, titled with the program.
bool demander_ronde(wxWindow* onglet, const std::string& question);

}  // namespace qovi::forms
