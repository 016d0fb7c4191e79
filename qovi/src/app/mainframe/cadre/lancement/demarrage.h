// What the program does once its main window shows: the checks after an abnormal end of the previous run,
// then the files given on the command line, else the choice of what the previous run had open; from then
// on the workspace is saved as it changes.
#pragma once

#include <string>
#include <vector>

namespace qovi::app::mainframe {

class MainFrame;

// `trace`: what the previous run left of its crash, empty when none (only read after an abnormal end).
void demarrer(MainFrame& frame, bool fin_anormale, const std::string& trace,
              const std::vector<std::string>& fichiers);

// The same once the window manager has shown the (maximised) main window and given it the focus, so that
// the start-up dialogs open over it rather than behind it; after `attente` without that, at once.
void demarrer_une_fois_affichee(MainFrame& frame, bool fin_anormale, std::string trace,
                                std::vector<std::string> fichiers, int attente_ms = 3000);

}  // namespace qovi::app::mainframe
