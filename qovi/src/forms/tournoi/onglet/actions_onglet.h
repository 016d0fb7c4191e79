// What the round actions see of a tournament tab.
#pragma once

#include "simulation/simulation.h"
#include "status_strip/tournoi_status_strip.h"
#include "tournoi/actions/onglet_actions.h"
#include "tournoi/listes_vue/liste_indispo.h"
#include "tournoi/listes_vue/liste_joueurs.h"
#include "tournoi/listes_vue/liste_tables.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms {

// Presents the panel to the actions through the OngletActions interface. Being nested, it may use
// the panel's private members. It keeps no state of its own, just a reference, so the panel must
// outlive it.
class TournoiPanel::Actions : public OngletActions {
 public:
  explicit Actions(TournoiPanel& p) : p_(p) {}
  wxWindow* fenetre() override { return &p_; }
  db::Tournoi& t() override { return *p_.t; }
  app::mainframe::HoteOnglet& frame() override { return p_.frame; }
  void rafraichir() override { p_.rafraichir(); }
  void maj_status() override { p_.status->update(*p_.t, simulation::nom_montre(*p_.t)); }
  void changement_ronde() override { p_.changement_ronde(); }
  void changement_ronde_repondant() override { p_.changement_ronde(true); }
  std::string page() const override { return p_.page(); }
  void montrer_page(std::string_view nom) override { p_.montrer_page(nom); }
  void aller_ronde(int n) override { p_.aller_ronde(n); }
  // Overriding one overload hides the others of the base class; the using-declaration that follows
  // makes them callable again through this type.
  bool ecriture_a_jour(const Cible& cible) override { return p_.ecriture_a_jour(cible); }
  using OngletActions::ecriture_a_jour;
  wxListCtrl* li() override { return p_.li; }
  wxListCtrl* l_ins() override { return p_.l_ins; }
  wxListCtrl* l_dispo() override { return p_.l_dispo; }
  wxListCtrl* lp() override { return p_.lp; }
  wxListCtrl* lj() override { return p_.lj(); }
  ListeIndispo& liste_indispo() override { return *p_.liste_indispo; }
  // The flag serves as the key, false as 0 and true as 1; at() throws if that entry is absent.
  ListeJoueurs& liste_joueurs(bool ins) override { return *p_.listes_joueurs.at(ins); }
  ListeTables& liste_tables() override { return *p_.liste_tables; }
  // This and the three accessors after it return references, so an action that assigns through
  // them changes the panel's own state.
  std::map<std::string, std::optional<int>>& pending() override { return p_.pending; }
  std::string& zone() override { return p_.zone; }
  std::string& cote_table() override { return p_.cote_table; }
  bool& reselection() override { return p_.reselection; }

 private:
  TournoiPanel& p_;
};

}  // namespace qovi::forms
