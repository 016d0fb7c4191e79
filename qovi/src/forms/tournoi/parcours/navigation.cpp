#include "tournoi/parcours/navigation.h"

#include "tournoi/pages/constantes.h"
#include "tournoi/pages/rondes.h"

namespace qovi::forms {

void aller_ronde(OngletRondes& o, int n) {
  if (n <= 0) {
    o.montrer_page(PAGE_JOUEURS);
    o.rafraichir();
    o.differer_focus_joueurs();
    return;
  }
  if (!_confirmer_ronde(o, n)) {
    // The arbiter may have moved the selector before the question.
    o.maj_navigation();
    return;
  }
  _montrer_ronde(o, n);
}

void ronde_suivante(OngletRondes& o) { aller_ronde(o, o.t().ronde_active() + 1); }

void derniere_ronde(OngletRondes& o) { aller_ronde(o, derniere_ronde_incomplete(o.t())); }

bool _confirmer_ronde(OngletRondes& o, int n) {
  const auto question = question_aller_ronde(o.t(), n);
  return !question || o.demander(*question);
}

int _ronde_a_apparier(OngletRondes& o, bool sauf_terminee) {
  const int avant = o.t().ronde_active();
  const bool terminee = sauf_terminee && avant != 0 && o.t().etat_ronde(avant) == "Termine";
  const RondeAApparier choix = _ronde_a_apparier(o.t(), o.page() == PAGE_RONDES && !terminee);
  if (choix.depuis_zero) {
    o.changement_ronde();
    o.maj_etat();
  } else if (o.t().ronde_active() != avant) {
    // The lists wait for the paired round, but the selector and the buttons name the active round.
    o.maj_navigation();
  }
  return choix.ronde;
}

void _montrer_ronde(OngletRondes& o, int r) {
  definir_ronde_active(o.t(), r);
  if (o.page() != PAGE_RONDES) o.montrer_page(PAGE_RONDES);
  o.changement_ronde();
}

}  // namespace qovi::forms
