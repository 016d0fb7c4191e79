// Whether a modal loop of the program runs now: a dialog shown modally, a native message box, a file
// chooser, a popup menu. Work that would replace what such a loop shows (a reload of the file behind a
// question) waits until none runs.
#pragma once

namespace common3::ui {

// Counts the modal dialogs through a process-wide hook (installed at the first call of either function;
// it also sees the native boxes, which are no top-level windows) and the loops held by `BoucleModale`.
// True as well while an event loop other than the program's main loop is the active one.
bool boucle_modale_en_cours();
void installer_compteur_modal();

// Held around a modal loop that the hook does not see (a popup menu), or by a test's stand-in for a box.
class BoucleModale {
 public:
  BoucleModale();
  ~BoucleModale();
  BoucleModale(const BoucleModale&) = delete;
  BoucleModale& operator=(const BoucleModale&) = delete;
};

}  // namespace common3::ui
