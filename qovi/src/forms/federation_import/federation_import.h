// The admin-mode import of a federation tournament: into a new file that the main window then opens, or
// over the open tournament of a tab, after a backup copy that the restore can bring back.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class wxWindow;

namespace qovi::app::mainframe {
class MainFrame;
}

namespace qovi::forms {
class TournoiPanel;
}

namespace qovi::forms::federation_import {

inline constexpr const char* TITRE_REIMPORT = "Importer de nouveau";

// The folder of the current tournament, else the most recent folder still present, else empty.
std::filesystem::path dossier_propose(app::mainframe::MainFrame& frame);

// The saved tournament file; none when cancelled or after a failure shown to the arbiter.
std::optional<std::filesystem::path> importer(app::mainframe::MainFrame& frame);

// The backup copy made before the tab's tournament was replaced; none when nothing was replaced.
std::optional<std::filesystem::path> reimporter(app::mainframe::MainFrame& frame, TournoiPanel& page);

// The second half of `reimporter`: `converti`, a tournament in our format, checked, then put in place of
// the tab's tournament after its backup copy. `converti` is only read.
std::optional<std::filesystem::path> remplacer_par_import(wxWindow* parent, TournoiPanel& page,
                                                          const std::filesystem::path& converti);

// Writes the downloaded Access base at `chemin` in our format, converted beside it then renamed; a closed
// tournament there is backed up first and its side files removed. A failed conversion touches nothing.
void enregistrer(const std::string& octets, const std::filesystem::path& chemin);

}  // namespace qovi::forms::federation_import
