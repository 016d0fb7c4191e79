/*
 * Fills a table with the functions that open the window's real tabs and dialogs, and hands out the
 * single copy the process shares.
 */
#include "greffons.h"

#include <wx/notebook.h>

#include "appareils/panneau_appareils.h"
#include "evenement/fenetre_evenement.h"
#include "fenetre.h"
#include "groupe/dialogue_groupe.h"
#include "groupe/panneau_groupe.h"
#include "options/dialogue_options.h"
#include "pauses/dialogue_pauses.h"
#include "possession.h"
#include "texte_ui.h"
#include "tournois/panneau_tournois.h"

namespace qw::fenetre {

using common3::ui::cree;
using common3::ui::wx;

namespace {

Greffons defauts() {
  Greffons g;
  g.panneau_tournois = [](wxNotebook* nb, Fenetre& f) -> Onglet* { return cree<PanneauTournois>(nb, f); };
  g.panneau_appareils = [](wxNotebook* nb, Fenetre& f, ChangementNombre c) -> Onglet* {
    return cree<PanneauAppareils>(nb, f, std::move(c));
  };
  g.panneau_groupe = groupe_ui::panneau_groupe;
  g.dialogue_pauses = [](Fenetre& f, const LignesPauses& l, const std::set<std::string>& p) {
    return choisir_pauses(&f, l, p);
  };
  // `f.xni` is read when the dialog is opened, not when the table is filled, so a path set on the
  // window later still counts.
  g.dialogue_options = [](Fenetre& f) { return modifier_options(&f, f.xni); };
  g.dialogue_groupe = groupe_ui::dialogue_groupe;
  g.fenetre_evenement = evenement_ui::fenetre_evenement;
  return g;
}

}  // namespace

Greffons& greffons() {
  // Filled on the first call only: a function replaced through the returned reference stays
  // replaced for later callers until assigned again.
  static Greffons g = defauts();
  return g;
}

}  // namespace qw::fenetre
