// What a screen reader reads of a status bar and of buttons drawn as icons alone. The toolkit draws its
// status bars itself, so the accessibility tree shows them as bare panels; here the bar's widget is given
// the status bar role and, as its name, the texts of its fields. Tools and buttons drawn as icons alone
// have no name of their own; each is given its tooltip's text. The GTK and ATK functions are looked up in
// the libraries the toolkit already loaded, so nothing more is linked.
#pragma once

#include <string>

#include <cstddef>

class wxNotebook;
class wxString;
class wxToolBar;
class wxWindow;

namespace common3::ui {

// `barre` shown as a status bar whose accessible name is `texte`; nothing without GTK.
void annoncer_barre(wxWindow* barre, const std::string& texte);
// Every button of `barre` named by its tooltip's text, once the bar is realised (again after a tooltip
// changed); nothing without GTK.
void nommer_outils(wxToolBar* barre);
// `bouton`, drawn as an icon or a sign alone, named by its tooltip's text (again after it changed); nothing
// for a button whose label a screen reader reads, without GTK or without a tooltip.
void nommer_bouton(wxWindow* bouton);
// Whether a screen reader can read `libelle`: not empty, and its first letter, digit or sign beyond ASCII
// is a letter or a digit ("<<" and "1-0" are read, "⇄" is not).
bool libelle_parlant(const wxString& libelle);
// `fenetre`, a window of ours that acts as a button, shown as a push button named by its tooltip's text
// (again after it changed); nothing without GTK.
void comme_bouton(wxWindow* fenetre);
// The tab of page `page` of `nb`, drawn as an icon alone, named `nom` (again after the pages changed).
void nommer_onglet(wxNotebook* nb, std::size_t page, const std::string& nom);

}  // namespace common3::ui
