#include "tournoi/actions/appariement/departage_coupe.h"

#include <fmt/format.h>
#include <wx/msgdlg.h>

#include <string>

#include "avis/user_notices.h"
#include "base/dialogues/boites.h"
#include "coupe/coupe.h"
#include "coupe/eliminations.h"
#include "coupe/tableau.h"
#include "cup_tiebreak/cup_tiebreak.h"
#include "texte_ui.h"
#include "tournoi/actions/ecriture/ecriture.h"
#include "tournoi/actions/onglet_actions.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms {

using common3::ui::wx;

namespace {

std::string nom(const db::Tournoi& t, int ref) {
  const db::Joueur* j = t.joueur(ref);
  return j ? j->nom_complet() : std::to_string(ref);
}

// The arbiter's choice: a, b, or none when the box was closed.
std::optional<int> demander_qualifie(OngletActions& o, int tour, int a, int b) {
  const db::Tournoi& t = o.t();
  wxMessageDialog boite(
      o.fenetre(),
      wx(fmt::format("Coupe, tour {} : {} - {} à égalité.\n\nQualifié désigné par l'arbitre :", tour,
                     nom(t, a), nom(t, b))),
      titre_boite("Départage"), wxYES_NO | wxCANCEL | wxICON_QUESTION);
  boite.SetYesNoCancelLabels(wx(nom(t, a)), wx(nom(t, b)), wx("Annuler"));
  switch (boite.ShowModal()) {
    case wxID_YES:
      return a;
    case wxID_NO:
      return b;
    default:
      return std::nullopt;
  }
}

// The games already entered stay; the match's own rule becomes the designation, so that it decides.
db::coupe::Objet designation(const std::optional<db::coupe::Objet>& avant, int qualifie) {
  db::coupe::Objet record = avant && avant->is_object() ? *avant : db::coupe::Objet::object();
  record["regle"] = {{"etapes", db::coupe::Objet::array()}, {"final", db::cup_tiebreak::ARBITRE}};
  record["final"] = {{"qualifie", qualifie}};
  return record;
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
  const auto qualifie = demander_qualifie(o, tour, a, b);
  if (!qualifie) return false;
  if (!o.ecriture_a_jour(cible(tour, a, b))) return false;
  try {
    db::coupe::ecrire_departage(o.t(), tour, a, b,
                                designation(db::coupe::departage(o.t(), tour, a, b), *qualifie));
  } catch (const std::exception& e) {
    error(o.fenetre(), e);
    return false;
  }
  const int autre = *qualifie == a ? b : a;
  const std::string texte = fmt::format("Coupe, tour {} : {} qualifié (départage contre {})", tour,
                                        nom(o.t(), *qualifie), nom(o.t(), autre));
  journaliser(o, texte);
  common3::ui::informer(o.fenetre(), texte, {}, common3::ui::Niveau::REUSSI);
  return true;
}

bool departager_table(OngletActions& o, const std::optional<db::Appariement>& a) {
  const auto match = egalite_table(o.t(), a);
  if (!match) return false;
  if (departager_coupe(o, match->tour, match->a, match->b)) o.rafraichir();
  return true;
}

}  // namespace qovi::forms
