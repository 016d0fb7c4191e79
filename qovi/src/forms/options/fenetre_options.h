// The main window's side of the options: the dialog on the tab asked for, then what its answers change in
// the window (result-pane hints, engine label, reference base, zones layout, restart offers).
#pragma once

#include <optional>
#include <string>

namespace qovi::app::mainframe {
class MainFrame;
}

namespace qovi::forms::options {

// `provider` preselects a source on the reference-base tab; when given, saving switches the base again.
void options(app::mainframe::MainFrame& frame, int onglet, const std::optional<std::string>& provider = {});

// The base button's source: the base of `provider` opened; when it cannot be, the error and the options on
// the reference-base tab with that source preselected.
void choisir_base(app::mainframe::MainFrame& frame, const std::string& provider);

}  // namespace qovi::forms::options
