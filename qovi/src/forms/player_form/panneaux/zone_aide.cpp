/*
 * Places a help line below everything the panel's minimum size covers, enlarges the panel to fit
 * and connects the controls' help texts to it.
 */
#include "player_form/panneaux/zone_aide.h"

#include <wx/window.h>

#include <algorithm>
#include <string>

#include "base/champs/disposition.h"
#include "player_search/commun/aides_recherche.h"

namespace qovi::forms {

std::unique_ptr<CommentaireBas> zone_aide(wxWindow* panneau) {
  std::unique_ptr<CommentaireBas> aide = commentaire_bas(panneau);
  const wxSize minimum = panneau->GetMinSize();
  const int x = ECART_BOUTONS;
  // An unset minimum size is -1, hence the floor at 0.
  const int haut = std::max(minimum.y, 0);
  const int largeur = std::max(minimum.x - 2 * x, 100);
  const int hauteur = LIGNES_AIDE * aide->fenetre()->GetCharHeight();
  aide->placer(x, haut + hauteur, largeur);
  // The comment line keeps its rectangle when its text changes: it gets the whole zone at once.
  aide->fenetre()->SetSize(x, haut, largeur, hauteur);
  panneau->SetMinSize(wxSize(std::max(minimum.x, largeur + 2 * x), haut + hauteur + ECART_BOUTONS));
  wxSize taille = panneau->GetSize();
  taille.IncTo(panneau->GetMinSize());
  panneau->SetSize(taille);
  // The callback keeps a bare pointer, so the caller must hold the returned object while the panel
  // can still show help.
  brancher_aide(panneau, [a = aide.get()](const std::string& texte) { a->set_texte(texte); },
                {aide->fenetre()});
  return aide;
}

}  // namespace qovi::forms
