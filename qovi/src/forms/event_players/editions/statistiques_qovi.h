// The event statistics as the desktop manager runs them: the event's tournaments through the main
// window (open ones from their pages), its report runner and its federation base.
#pragma once

#include "evenement.h"  // common3

namespace qovi::app::mainframe {
class MainFrame;
}

namespace qovi::forms::event_players {

void statistiques_evenement(app::mainframe::MainFrame& frame, const common3::Evenement& ev);

}  // namespace qovi::forms::event_players
