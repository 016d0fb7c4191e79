// What a screen reader reads of a status bar and of a tool bar's buttons. The toolkit draws its status
// bars itself, so the accessibility tree shows them as bare panels; here the bar's widget is given the
// status bar role and, as its name, the texts of its fields. Tools drawn as icons alone have no name of
// their own; each is given its tooltip's text. The GTK and ATK functions are looked up in the libraries the
// toolkit already loaded, so nothing more is linked.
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
