// The federation-base update of every tournament of an event and of its waiting-list file in one go: one
// question of options, one names confirmation, one copy of each file about to change, one report.
#pragma once

#include "evenement.h"

namespace qovi::app::mainframe {
class MainFrame;
}

namespace qovi::forms::tournament_update {

inline constexpr const char* TITRE_MAJ_EVENEMENT = "Mise à jour depuis la base FFE (événement)";

void maj_donnees_evenement(app::mainframe::MainFrame& frame, const common3::Evenement& ev);

}  // namespace qovi::forms::tournament_update
