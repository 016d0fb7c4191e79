// The light or dark theme of the display options, applied at the next launch.
#pragma once

namespace qovi::app {

// Before the toolkit starts: the dark theme when the preference "dark_mode" is set, unless the user's
// environment already names a theme (GTK_THEME). The light theme leaves the system's own.
void appliquer_theme();

}  // namespace qovi::app
