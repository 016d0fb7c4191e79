/*
 * Rebuilds the draw page only when its signature differs from the one kept in _sig. _modifie
 * renews _sig after storing, so the page's own writes keep the grid and undo history, while
 * changes made elsewhere start a new build.
 */
#include "berger/panneau_tirage.h"

#include <wx/sizer.h>

#include <algorithm>

#include "coupe/coupe.h"
#include "fichier/tournoi.h"
#include "texte_ui.h"
#include "tournoi/onglet/tournoi_panel.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms::berger {

PanneauTirage::PanneauTirage(wxWindow* parent, TournoiPanel& hote_)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL,
                       common3::ui::wx(PAGE_TIRAGE)),
      hote(hote_) {
  SetScrollRate(10, 10);
}

db::Tournoi& PanneauTirage::tournoi() const { return *hote.t; }

std::optional<Signature> PanneauTirage::_signature() const {
  const db::Tournoi& t = tournoi();
  const Mode m = mode_tirage(t);
  if (!m) return std::nullopt;
  Signature s;
  s.mode = *m;
  for (const db::Joueur* j : t.liste_joueurs()) s.refs.push_back(j->ref);
  // Sorted by Ref, so a player list that only changes order is no change.
  std::sort(s.refs.begin(), s.refs.end());
  s.fige = tirage_fige(t, m);
  const auto numeros = module_tirage(m).lire_numeros(t);
  s.numeros.assign(numeros.begin(), numeros.end());
  s.nbr_rondes = t.nbr_rondes();
  s.aller_retour = db::coupe::aller_retour(t);
  s.classement = t.classement();
  return s;
}

void PanneauTirage::actualiser() {
  std::optional<Signature> sig = _signature();
  if (sig == _sig) return;
  _sig = sig;
  Freeze();
  // Thaws on leaving the function, even when _construire throws.
  struct Degel {
    wxWindow* w;
    ~Degel() { w->Thaw(); }
  } degel{this};
  DestroyChildren();
  SetSizer(nullptr, true);
  // DestroyChildren has deleted these controls; null marks those the next build does not make,
  // such as petite outside a cup.
  grille = nullptr;
  annuler = nullptr;
  couleurs = nullptr;
  petite = nullptr;
  texte_departage = nullptr;
  etat = libres = portee = nullptr;
  aide = nullptr;
  if (sig) _construire(sig->mode);
}

}  // namespace qovi::forms::berger
