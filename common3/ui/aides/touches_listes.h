// The keys every list of a windowed program answers: Ctrl+C and Ctrl+V (copy and paste of the selected
// rows) and Ctrl+A (every row selected). Each program's start-up installs them once, right after its
// application object exists.
#pragma once

class wxApp;

namespace common3::ui {

void installer_touches_listes(wxApp& app);

}  // namespace common3::ui
