#include "tournoi/pages/rondes.h"

#include <fmt/format.h>

#include <algorithm>

#include "berger/berger.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {

namespace {

bool terminee(const db::Tournoi& t, int r) { return t.etat_ronde(r) == "Termine"; }

// The round after the last complete one, within the tournament's rounds.
int ronde_suivant_complete(const db::Tournoi& t) {
  return std::min(t.nbr_rondes(), t.derniere_ronde_complete() + 1);
}

}  // namespace

void definir_ronde_active(db::Tournoi& t, int ronde) {
  if (t.lecture_seule()) {
    t.garder_ronde_active(ronde);
    return;
  }
  try {
    t.set_ronde_active(ronde);
  } catch (const db::FichierModifie&) {
    // Another program wrote since the tab read the file: the round is shown all the same, and the file
    // check reads that write in.
    t.garder_ronde_active(ronde);
  }
}

std::string_view ouverture(db::Tournoi& t) {
  if (t.derniere_ronde() == 0) return PAGE_JOUEURS;
  // Opening a file never writes it; the next command that moves the round does.
  t.garder_ronde_active(ronde_suivant_complete(t));
  return PAGE_RONDES;
}

std::optional<int> premiere_ronde_non_terminee(const db::Tournoi& t, int n) {
  for (int r = 1; r < n; ++r)
    if (!terminee(t, r)) return r;
  return std::nullopt;
}

std::optional<std::string> question_aller_ronde(const db::Tournoi& t, int n) {
  if (n <= t.ronde_active() || db::berger::est_toutes_rondes(t)) return std::nullopt;
  auto r = premiere_ronde_non_terminee(t, n);
  if (!r) return std::nullopt;
  return fmt::format(
      "ATTENTION : la ronde {} n'est pas terminée...\nVoulez-vous quand même aller à la ronde {} ?", *r, n);
}

int derniere_ronde_incomplete(const db::Tournoi& t) {
  int r = t.derniere_ronde();
  if (r != 0 && terminee(t, r)) r = std::min(r + 1, t.nbr_rondes());
  return std::max(r, 1);
}

RondeAApparier _ronde_a_apparier(db::Tournoi& t, bool page_rondes) {
  const int active = t.ronde_active();
  if (active != 0 && page_rondes) return {active, false};
  int r = ronde_suivant_complete(t);
  if (r == 0) r = 1;
  // Shown only: the pairing writes its round with its boards, so a failed one leaves the file's round.
  if (active != r && r <= t.nbr_rondes()) t.garder_ronde_active(r);
  return {r, active == 0};
}

BoutonsRonde boutons_ronde(const db::Tournoi& t) {
  const int active = t.ronde_active();
  const int n = t.nbr_rondes();
  return {active > 1, active > 1, active<n, n> 0};
}

}  // namespace qovi::forms
