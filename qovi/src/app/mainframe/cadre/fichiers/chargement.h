// The settings the main window pushes into the tournament model, the editions and the tie-break rules
// before any tournament opens, read once from the preferences.
#pragma once

namespace qovi::app::mainframe {

void reglages_chargement();

}  // namespace qovi::app::mainframe
