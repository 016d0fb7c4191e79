// The search for a new version asked for by the arbiter, and the proposal of the version found.
#pragma once

#include <functional>
#include <optional>

#include "mainframe/cadre/modules.h"
#include "mainframe/cycle/mise_a_jour.h"

class wxWindow;

namespace qovi::app::mainframe {
class MainFrame;
}

namespace qovi::forms::program_update {

using app::mainframe::InfoVersion;

inline constexpr double DELAI_RECHERCHE = 10;  // seconds

// Help > look for an update: the update site read, then the version proposed or the program said up to
// date; the status bar's notice follows the answer. An unreachable site changes nothing.
void rechercher(app::mainframe::MainFrame& frame);
// The same on any window, with the status bar's notice given as `signaler_maj`.
void rechercher(wxWindow* frame, const std::function<void(const std::optional<InfoVersion>&)>& signaler_maj);

// The new version's window; its download button opens the version's address in the browser.
void proposer(wxWindow* frame, const InfoVersion& info);

// Records a completed search: the day of the last check, which the once-a-day start-up check reads.
void noter_verification(const std::optional<InfoVersion>& info);

// The look at launch is due when the preference "verif_maj" wants it and none was recorded today.
bool verification_due();
// What the main window's construction calls of this module: the daily look at launch, on the channel in
// force when it starts.
app::mainframe::ProgrammeMaj programme_maj();

}  // namespace qovi::forms::program_update
