// The bracket edition the Editions command hands its choice to: the stage names the page heads its columns
// with, and the page printed through the main window's report runner.
#include "cup_bracket/tableau_coupe.h"
#include "mainframe/cadre/main_frame.h"
#include "tableau_coupe/coupe_html.h"
#include "tableau_coupe/noms_tours.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms::cup_bracket {

Edition& edition() {
  static Edition e{
      &db::noms_tours_coupe, [](app::mainframe::MainFrame& f, TournoiPanel& page, const ChoixImpression& c) {
        f.rapport(&page, [c](db::Tournoi& t) {
          return db::coupe_html(t, c.premier, c.dernier, c.echelle.value_or(true), c.groupe.value_or(0));
        });
      }};
  return e;
}

}  // namespace qovi::forms::cup_bracket
