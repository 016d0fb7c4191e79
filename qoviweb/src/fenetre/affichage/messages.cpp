// The message pane: every line of the companion's log, errors and device entries in colour.
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "constantes.h"
#include "fenetre.h"
#include "texte_ui.h"

namespace qw::fenetre {

// The journal's subscriber is bound in the constructor; this is the same hand-over for direct callers.
void Fenetre::_recevoir(const std::string& niveau, const std::string& ligne) {
  poster([niveau, ligne](Fenetre& f) { f._ajouter(niveau, ligne); });
}

void Fenetre::_ajouter(const std::string& niveau, const std::string& ligne) {
  const auto couleur = COULEURS.find(niveau);
  if (couleur != COULEURS.end()) texte->SetDefaultStyle(wxTextAttr(couleur->second));
  texte->AppendText(common3::ui::wx(ligne + "\n"));
  if (couleur != COULEURS.end())
    texte->SetDefaultStyle(wxTextAttr(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)));
  if (texte->GetNumberOfLines() > MAX_LIGNES) texte->Remove(0, texte->XYToPosition(0, MAX_LIGNES / 10));
}

}  // namespace qw::fenetre
