#include "aides/largeur_lignes.h"

#include <wx/display.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <algorithm>
#include <sstream>

#include "texte_ui.h"

namespace common3::ui {

int largeur_des_lignes(const wxWindow& champ, const std::string& texte, int minimum) {
  int largeur = 0;
  std::istringstream lignes(texte);
  for (std::string ligne; std::getline(lignes, ligne);)
    largeur = std::max(largeur, champ.GetTextExtent(wx(ligne)).GetWidth());
  // The field's own margins and its vertical scroll bar.
  largeur += 24 + std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &champ));
  const int ecran = wxDisplay::GetFromWindow(&champ);
  const int zone = wxDisplay(ecran == wxNOT_FOUND ? 0u : static_cast<unsigned>(ecran)).GetClientArea().width;
  return std::clamp(largeur, minimum, std::max(minimum, zone * 9 / 10));
}

}  // namespace common3::ui
