#include "tournoi/onglet/modules_onglet.h"

#include "event_players/vue/vue.h"
#include "evenement/evenements.h"
#include "ffe/ffe.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/main_frame.h"
#include "possession.h"
#include "tournament_create/creation/creation.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms {

app::mainframe::Modules modules_fenetre() {
  app::mainframe::Modules m = app::mainframe::modules_provisoires();
  m.page = [](wxWindow* parent, std::unique_ptr<db::Tournoi> t,
              app::mainframe::MainFrame& frame) -> wxWindow* {
    auto* onglet = common3::ui::cree<TournoiPanel>(parent, std::move(t), frame);
    try {
      onglet->construire();
    } catch (...) {
      onglet->Destroy();
      throw;
    }
    return onglet;
  };
  m.evenements = std::make_shared<EvenementsQovi>();
  m.nouveau_tournoi = &tournament_create::nouveau_tournoi;
  m.editer_tournoi = &tournament_create::editer_tournoi;
  m.rafraichir_vue = &event_players::rafraichir_vue;
  m.fermer_base = &app::ffe::fermer;
  return m;
}

}  // namespace qovi::forms
