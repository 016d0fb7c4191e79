#include "tournoi/onglet/modules_onglet.h"

#include "event_players/vue/vue.h"
#include "evenement/evenements.h"
#include "ffe/ffe.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/depot.h"
#include "tournoi/actions/menus/glisser.h"
#include "player_search/recherche/player_search_panel.h"
#include "player_search/volet/players_pane.h"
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
  m.volet = &players_pane::creer;
  m.evenements = std::make_shared<EvenementsQovi>();
  m.nouveau_tournoi = &tournament_create::nouveau_tournoi;
  m.editer_tournoi = &tournament_create::editer_tournoi;
  m.rafraichir_vue = &event_players::rafraichir_vue;
  m.fermer_base = &app::ffe::fermer;
  app::mainframe::Glisses glisses;
  glisses.joueur_glisse = [] {
    std::optional<std::vector<db::Fiche>> r;
    if (const auto* joueurs = player_search::joueur_glisse()) r = *joueurs;
    return r;
  };
  glisses.joueurs_tournoi_glisses = [] {
    std::optional<std::pair<conteneur::Page*, std::vector<int>>> r;
    if (const auto& g = joueurs_tournoi_glisses()) r.emplace(g->source, g->refs);
    return r;
  };
  app::mainframe::definir_glisses(std::move(glisses));
  return m;
}

}  // namespace qovi::forms
