// The round actions bound to the tab: keys, clicks and menus of the four lists, and the commands the main
// window calls by name.
#include "mainframe/cadre/hote_onglet.h"
#include "tournoi/actions/apparier.h"
#include "tournoi/actions/controle.h"
#include "tournoi/actions/desapparier.h"
#include "tournoi/actions/menu_tables.h"
#include "tournoi/actions/menus.h"
#include "tournoi/actions/presse_papiers.h"
#include "tournoi/actions/suppression.h"
#include "tournoi/actions/tables.h"
#include "tournoi/actions/touches_joueurs.h"
#include "tournoi/onglet/actions_onglet.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms {

using app::mainframe::MethodePage;

void TournoiPanel::lier_actions() {
  OngletActions& o = actions();
  const AutresActionsTables tables{[](OngletActions& a) { desapparier(a); }, {}};
  lier_tables(o, tables);
  lier_menu_tables(o, {tables, [this](OngletActions&, const db::Appariement& a) {
                         return egalite_coupe(etat_coupe, tour_affiche(*t, etat_coupe), &a).has_value();
                       }});
  ActionsExternes externes;
  externes.apparier_manuel = [&o](const std::string& couleur) { apparier_manuel(o, couleur); };
  externes.supprimer = [&o](std::optional<std::vector<int>> refs) { supprimer_joueurs(o, std::move(refs)); };
  lier_joueurs(o, std::move(externes));
  lier_selection(o);
}

bool TournoiPanel::executer(MethodePage methode) {
  switch (methode) {
    case MethodePage::rafraichir:
      rafraichir();
      return true;
    case MethodePage::recharger:
      recharger();
      return true;
    default:
      return executer_apparier(actions(), methode) || executer_joueurs(actions(), methode) ||
             executer_tables(actions(), methode);
  }
}

void TournoiPanel::controler_coherence(const std::string& motif) {
  forms::controler_coherence(actions(), motif);
}

}  // namespace qovi::forms
