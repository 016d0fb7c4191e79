/*
 * Both functions derive a control's minimum width from its text and leave the height free.
 */
#include "player_form/fiche/mesures.h"

#include <wx/control.h>

#include <algorithm>

#include "texte_ui.h"

namespace qovi::forms::player_form {

void largeur_pour(wxControl* controle, const char* valeur) {
  controle->InvalidateBestSize();  // a list measured before it was filled
  const int x = valeur ? controle->GetSizeFromText(common3::ui::wx(valeur)).x : controle->GetBestSize().x;
  // Only widens: a minimum of 80 stays when the text needs 64.
  controle->SetMinSize(wxSize(std::max(x, controle->GetMinSize().x), -1));
}

void largeur_du_libelle(wxWindow* libelle) {
  libelle->SetMinSize(wxSize(libelle->GetTextExtent(libelle->GetLabel()).x + 2, -1));
}

}  // namespace qovi::forms::player_form
