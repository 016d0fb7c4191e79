// The cup options of the draw page: each change goes to the cup settings at once.
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include <stdexcept>

#include "application.h"
#include "berger/panneau_tirage.h"
#include "coupe/coupe.h"
#include "coupe/tableau.h"
#include "cup_tiebreak/cup_tiebreak.h"
#include "cup_tiebreak/regle_dialog.h"
#include "texte_ui.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms::berger {

using common3::ui::wx;

void PanneauTirage::_petite_finale(wxCommandEvent&) {
  // The final may have been paired since the page was built.
  if (db::coupe::places(n) < 4 || !db::coupe::petite_finale_modifiable(tournoi())) {
    // The click has already flipped the box: flip it back so that it shows the earlier choice
    // before the error goes up.
    petite->SetValue(!petite->GetValue());
    petite->Disable();
    throw std::runtime_error("La finale est déjà appariée : la petite finale ne peut plus être modifiée.");
  }
  db::coupe::ecrire_reglages(tournoi(), std::nullopt, petite->GetValue());
  // Deferred until this event is over: a refresh that rebuilds the page through actualiser
  // destroys the checkbox whose handler is running.
  common3::ui::differer(this, [this] { hote.rafraichir(); });
}

void PanneauTirage::_regle_couleurs(wxCommandEvent&) {
  const int i = couleurs->GetSelection();
  // The button's position is the index into REGLES_COULEURS, 0 giving "alterner"; with nothing
  // selected, wxNOT_FOUND (-1) stores nothing.
  if (i < 0 || i >= static_cast<int>(db::coupe::REGLES_COULEURS.size())) return;
  db::coupe::ecrire_reglages(tournoi(),
                             std::string(db::coupe::REGLES_COULEURS[static_cast<std::size_t>(i)].code));
}

void PanneauTirage::_regle_departage(wxCommandEvent&) {
  if (modifier_regle_tournoi(this, tournoi())) _maj_departage();
}

void PanneauTirage::_maj_departage() {
  const wxString description = wx(db::cup_tiebreak::decrire(db::coupe::regle_departage(tournoi())));
  texte_departage->SetLabel(description.Left(1).Upper() + description.Mid(1));
  // Wrap puts line breaks into the label, so each update sets the whole text first; the height may
  // change, hence the new layout and scroll area.
  texte_departage->Wrap(LARGEUR_DEPARTAGE);
  Layout();
  FitInside();
}

}  // namespace qovi::forms::berger
