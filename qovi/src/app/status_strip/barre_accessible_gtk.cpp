#include "status_strip/barre_accessible_gtk.h"

#include "avis/noms_accessibles_gtk.h"

namespace qovi::app {

void annoncer_barre(wxWindow* barre, const std::string& texte) { common3::ui::annoncer_barre(barre, texte); }

void nommer_outils(wxToolBar* barre) { common3::ui::nommer_outils(barre); }

}  // namespace qovi::app
