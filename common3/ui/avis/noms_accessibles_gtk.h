// What a screen reader reads of a status bar and of buttons drawn as icons alone. The toolkit draws its
// status bars itself, so the accessibility tree shows them as bare panels; here the bar's widget is given
// the status bar role and, as its name, the texts of its fields. Tools and buttons drawn as icons alone
// have no name of their own; each is given its tooltip's text. The GTK and ATK functions are looked up in
// the libraries the toolkit already loaded, so nothing more is linked.
#pragma once

#include <string>

class wxToolBar;
class wxWindow;

namespace common3::ui {

// `barre` shown as a status bar whose accessible name is `texte`; nothing without GTK.
void annoncer_barre(wxWindow* barre, const std::string& texte);
// Every button of `barre` named by its tooltip's text, once the bar is realised (again after a tooltip
// changed); nothing without GTK.
void nommer_outils(wxToolBar* barre);
// `bouton`, drawn as an icon alone, named by its tooltip's text (again after it changed); nothing for a
// button with a label, without GTK or without a tooltip.
void nommer_bouton(wxWindow* bouton);

}  // namespace common3::ui
