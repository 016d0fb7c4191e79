// What a screen reader reads of a status bar. The toolkit draws its status bars itself, so the
// accessibility tree shows them as bare panels; here the bar's widget is given the status bar role and,
// as its name, the texts of its fields. The GTK and ATK functions are looked up in the libraries the
// toolkit already loaded, so nothing more is linked.
#pragma once

#include <string>

class wxWindow;

namespace qovi::app {

// `barre` shown as a status bar whose accessible name is `texte`; nothing without GTK.
void annoncer_barre(wxWindow* barre, const std::string& texte);

}  // namespace qovi::app
