// The round actions bound to the tab: keys, clicks and menus of the four lists, and the commands the main
// window calls by name.
#include "coupe/coupe.h"
#include "mainframe/cadre/hote_onglet.h"
#include "tournoi/actions/appariement/apparier.h"
#include "tournoi/actions/appariement/controle.h"
#include "tournoi/actions/appariement/departage_coupe.h"
#include "tournoi/actions/appariement/desapparier.h"
#include "tournoi/actions/ecriture/selection.h"
#include "tournoi/actions/menus/glisser.h"
#include "tournoi/actions/menus/menu_tables.h"
#include "tournoi/actions/menus/menus.h"
#include "tournoi/actions/menus/presse_papiers.h"
#include "tournoi/actions/menus/suppression.h"
#include "tournoi/actions/menus/volet_contexte.h"
#include "tournoi/actions/saisie/resultats.h"
#include "tournoi/actions/saisie/tables.h"
#include "tournoi/actions/saisie/touches_joueurs.h"
#include "tournoi/onglet/actions_onglet.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms {

using app::mainframe::MethodePage;

// Connects the handlers of the lists to the tab's actions. The same `tables` commands go to the
// table bindings and to their menu, so both routes run the same code. The menu's condition reads
// etat_coupe through `this` when it is called, and therefore sees the state of that moment.
void TournoiPanel::lier_actions() {
  OngletActions& o = actions();
  const AutresActionsTables tables{[](OngletActions& a) { desapparier(a); }, departager_table};
  lier_tables(o, tables);
  lier_menu_tables(o, {tables, [this](OngletActions&, const db::Appariement& a) {
                         return egalite_coupe(etat_coupe, tour_affiche(*t, etat_coupe), &a).has_value();
                       }});
  lier_joueurs(o, actions_externes());
  lier_selection(o, suivi_selection());
  lier_glisser(o);
}

// The callbacks capture the panel, so they must not be called after it is gone. pointer_nom()
// builds its own set here, which gives it the same effects as a selection made in the lists.
SuiviSelection TournoiPanel::suivi_selection() {
  SuiviSelection suivi;
  suivi.coller_joueurs = [this](const std::string& texte) { frame.coller_joueurs(this, texte); };
  suivi.afficher_fiche = [this](std::optional<int> ref) { frame.afficher_fiche(*this, ref); };
  return suivi;
}

ActionsExternes TournoiPanel::actions_externes() {
  // The lambdas below capture this reference, so the object behind actions() has to outlive them.
  OngletActions& o = actions();
  ActionsExternes externes;
  externes.apparier_manuel = [&o](const std::string& couleur) { apparier_manuel(o, couleur); };
  externes.supprimer = [&o](std::optional<std::vector<int>> refs) { supprimer_joueurs(o, std::move(refs)); };
  externes.transferer = [this](const std::vector<int>& refs, wxWindow* cible, bool copie) {
    frame.transferer(*this, refs, cible, copie);
  };
  return externes;
}

// Returns true when a handler took the command. Five commands are handled here; the others are
// offered to the pairing, player and table groups in turn, stopping at the first that accepts.
// False means that none did.
bool TournoiPanel::executer(MethodePage methode) {
  switch (methode) {
    case MethodePage::rafraichir:
      rafraichir();
      return true;
    case MethodePage::recharger:
      recharger();
      return true;
    case MethodePage::permuter:
      permuter(actions());
      return true;
    case MethodePage::desapparier:
      desapparier(actions());
      return true;
    case MethodePage::departager_selection:
      departager_table(actions(), appariement(actions()));
      return true;
    default:
      return executer_apparier(actions(), methode) || executer_joueurs(actions(), methode) ||
             executer_tables(actions(), methode);
  }
}

void TournoiPanel::selectionner_joueurs(const std::vector<int>& refs) {
  // The qualifier is needed: inside the class the bare name would find this member and not the
  // free function.
  forms::selectionner_joueurs(actions(), refs);
}

void TournoiPanel::pointer_nom(const std::string& texte, bool focus) {
  forms::pointer_nom(actions(), texte, suivi_selection(), focus);
}

std::optional<int> TournoiPanel::joueur_selectionne() { return forms::joueur_selectionne(actions()); }
std::optional<int> TournoiPanel::ref_joueur() { return forms::ref_joueur(actions()); }
// None without a selected pairing, and none when the pairing has no White player.
std::optional<int> TournoiPanel::ref_blanc() {
  const auto a = forms::appariement(actions());
  return a && a->blanc ? std::optional<int>(a->blanc->ref) : std::nullopt;
}

std::optional<std::string> TournoiPanel::contexte_volet() { return forms::contexte_volet(actions()); }
std::map<std::string, bool> TournoiPanel::actions_volet(const std::optional<std::string>& contexte) {
  return forms::actions_volet(actions(), contexte);
}
std::pair<std::string, std::optional<std::string>> TournoiPanel::cible_volet(
    const std::optional<std::string>& contexte) {
  return forms::cible_volet(actions(), contexte);
}
std::optional<db::Appariement> TournoiPanel::appariement_selectionne() {
  return forms::appariement(actions());
}
// Three answers: none when the tournament is not a cup, false for a cup with no table selected or
// no tie on it, true for a tied table. A caller must tell none from false, since an optional
// holding false still tests as true.
std::optional<bool> TournoiPanel::departage_possible() {
  if (!db::coupe::est_coupe(*t)) return std::nullopt;
  const auto a = forms::appariement(actions());
  // `a` is tested first, so its address is taken just when there is a pairing.
  return a && egalite_coupe(etat_coupe, tour_affiche(*t, etat_coupe), &*a).has_value();
}
bool TournoiPanel::focus_zone(wxWindow* fenetre) {
  return forms::focus_zone(actions(), zone_active, fenetre);
}
void TournoiPanel::action_volet(const std::string& cle) { forms::action_volet(actions(), cle); }
void TournoiPanel::set_resultat(int code) { forms::set_resultat(actions(), code); }
std::optional<int> TournoiPanel::joueur_table(const db::Appariement& a) {
  return forms::joueur_table(actions(), a);
}

void TournoiPanel::controler_coherence(const std::string& motif) {
  forms::controler_coherence(actions(), motif);
}

}  // namespace qovi::forms
