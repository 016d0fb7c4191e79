// The registration import and the event's waiting-list file, run from the program's main window.
#pragma once

#include <filesystem>
#include <optional>

#include "evenement.h"  // common3

namespace qovi::app::mainframe {
class MainFrame;
}

namespace qovi::forms::registration_import {

// One import into `ev` of `fichier`; each is asked of the arbiter when not given.
void importer(app::mainframe::MainFrame& frame, std::optional<common3::Evenement> ev = std::nullopt,
              std::optional<std::filesystem::path> fichier = std::nullopt);

// The attendee list of the event the arbiter works on downloaded from the ticketing service, then
// imported.
void importer_billetweb(app::mainframe::MainFrame& frame);

// The event's waiting-list file, created (its name asked) when missing; none when given up or failed.
std::optional<std::filesystem::path> assurer_registre(app::mainframe::MainFrame& frame,
                                                      common3::Evenement& ev);

}  // namespace qovi::forms::registration_import
