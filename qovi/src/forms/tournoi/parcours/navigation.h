// Moves of the tournament tab between rounds, and between the Rondes and Joueurs pages, over what the
// tab offers them; the round states come from tournoi/pages/rondes.h.
#pragma once

#include <string>
#include <string_view>

#include "fichier/tournoi.h"

namespace qovi::forms {

// What the round moves need of the tab (`TournoiPanel` implements it).
class OngletRondes {
 public:
  virtual ~OngletRondes() = default;

  virtual db::Tournoi& t() = 0;
  // The name of the page shown; `montrer_page` raises no page-change event.
  virtual std::string page() const = 0;
  virtual void montrer_page(std::string_view nom) = 0;
  // Navigation buttons, round selector (`maj_parcours`), zones and lists in line with the active round.
  virtual void changement_ronde() = 0;
  virtual void rafraichir() = 0;
  // The keyboard on the registered-players list, after the current event.
  virtual void differer_focus_joueurs() = 0;
  // A Yes/No warning over the tab (`demander_ronde`); true for Yes.
  virtual bool demander(const std::string& question) = 0;
  // The round selector and the four navigation buttons on the active round (`maj_parcours` of the bar).
  virtual void maj_navigation() = 0;
  // The main window's menus and tool bar (`maj_etat` of the frame).
  virtual void maj_etat() = 0;
  // The file read again when another program wrote it since, so that a move judges on what it holds.
  virtual void relire_si_modifie() {}
};

// Round `n` on the Rondes page; n <= 0 shows the Joueurs page and keeps the active round.
void aller_ronde(OngletRondes& o, int n);
void ronde_suivante(OngletRondes& o);
// The last incomplete round (`derniere_ronde_incomplete`), through `aller_ronde`.
void derniere_ronde(OngletRondes& o);
// True unless a round before `n` is unfinished and the arbiter refuses; asks only when moving forward,
// never in a round robin.
bool _confirmer_ronde(OngletRondes& o, int n);
// The round a pairing command pairs; it becomes the active round. `sauf_terminee`: a finished round on
// screen, which has nothing left to pair, gives the round the other pages give instead (the engine
// comparison keeps the round shown).
int _ronde_a_apparier(OngletRondes& o, bool sauf_terminee = false);
// After a pairing: round `r` on the Rondes page, without the question.
void _montrer_ronde(OngletRondes& o, int r);

}  // namespace qovi::forms
