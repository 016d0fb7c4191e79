// What a screen reader reads of the main window's status bar and tool bar: the names that the shared
// helpers of common3/ui/avis/noms_accessibles_gtk.h give them.
#pragma once

#include <string>

class wxToolBar;
class wxWindow;

namespace qovi::app {

// `barre` shown as a status bar whose accessible name is `texte`; nothing without GTK.
void annoncer_barre(wxWindow* barre, const std::string& texte);
// Every button of `barre` named by its tooltip's text, once the bar is realised; nothing without GTK.
void nommer_outils(wxToolBar* barre);

}  // namespace qovi::app
