#include "tournoi/actions/appariement/departage_coupe.h"

#include <fmt/format.h>
#include <string>

#include "avis/user_notices.h"
#include "base/dialogues/boites.h"
#include "coupe/coupe.h"
#include "coupe/eliminations.h"
#include "coupe/tableau.h"
#include "cup_tiebreak/departage_dialog.h"
#include "texte_ui.h"
#include "tournoi/actions/ecriture/ecriture.h"
#include "tournoi/actions/onglet_actions.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms {

namespace {

std::string nom(const db::Tournoi& t, int ref) {
  const db::Joueur* j = t.joueur(ref);
  return j ? j->nom_complet() : std::to_string(ref);
}

// What the write aims at: the match's play-off record and the games of its stage.
std::function<std::string(const db::Tournoi&)> cible(int tour, int a, int b) {
  return [tour, a, b](const db::Tournoi& t) {
    std::string etat = db::coupe::departage(t, tour, a, b).value_or(nullptr).dump();
    for (int r : db::coupe::rondes_du_tour(t, tour))
      etat += ";" + etat_partie(t, r, a) + ";" + etat_partie(t, r, b);
    return etat;
  };
}

// The tied match of the shown stage that `a` is a board of.
std::optional<db::coupe::MatchNul> egalite_table(const db::Tournoi& t,
                                                 const std::optional<db::Appariement>& a) {
  if (!a || !a->blanc || !a->noir || !db::coupe::est_coupe(t)) return std::nullopt;
  try {
    const int tour = db::coupe::tour_de(t, t.ronde_active()).first;
    for (const auto& m : db::coupe::matchs_a_egalite(t))
      if (m.tour == tour && (m.a == a->blanc->ref || m.b == a->blanc->ref)) return m;
  } catch (const std::exception&) {
    // The refresh tells what is wrong with the cup; such a board shows no tie either.
  }
  return std::nullopt;
}

}  // namespace

bool departager_coupe(OngletActions& o, int tour, int a, int b) {
  // The dialog writes the play-off itself: the file is brought up to date before it opens.
  if (!o.ecriture_a_jour(cible(tour, a, b))) return false;
  std::pair<bool, std::optional<int>> reponse;
  try {
    reponse = departager(o.fenetre(), o.t(), tour, a, b);
  } catch (const std::exception& e) {
    _echec_ecriture(o, e);
    return false;
  }
  const auto& [enregistre, qualifie] = reponse;
  if (!enregistre) return false;
  const std::string texte = qualifie ? fmt::format("Coupe, tour {} : {} qualifié (départage contre {})", tour,
                                                   nom(o.t(), *qualifie), nom(o.t(), *qualifie == a ? b : a))
                                     : fmt::format("Coupe, tour {} : départage {} - {} en cours", tour,
                                                   nom(o.t(), a), nom(o.t(), b));
  journaliser(o, texte);
  common3::ui::informer(o.fenetre(), texte, {},
                        qualifie ? common3::ui::Niveau::REUSSI : common3::ui::Niveau::INFO);
  return true;
}

bool departager_table(OngletActions& o, const std::optional<db::Appariement>& a) {
  const auto match = egalite_table(o.t(), a);
  if (!match) return false;
  if (departager_coupe(o, match->tour, match->a, match->b)) o.rafraichir();
  return true;
}

}  // namespace qovi::forms
