// What the round moves see of a tournament tab.
#pragma once

#include "application.h"
#include "mainframe/cadre/hote_onglet.h"
#include "tournoi/onglet/tournoi_panel.h"
#include "tournoi/parcours/barre_parcours.h"
#include "tournoi/parcours/navigation.h"

namespace qovi::forms {

// Forwards each call to the tab and holds only a reference, so the tab must outlive it.
class TournoiPanel::Rondes : public OngletRondes {
 public:
  explicit Rondes(TournoiPanel& p) : p_(p) {}
  // Dereferenced at each call, so a tournament replaced by a reload is the one seen next.
  db::Tournoi& t() override { return *p_.t; }
  std::string page() const override { return p_.page(); }
  void montrer_page(std::string_view nom) override { p_.montrer_page(nom); }
  void changement_ronde() override { p_.changement_ronde(); }
  void rafraichir() override { p_.rafraichir(); }
  void differer_focus_joueurs() override {
    common3::ui::differer(&p_, [this] { p_.focus_liste_joueurs(); });
  }
  bool demander(const std::string& question) override { return demander_ronde(&p_, question); }
  void maj_navigation() override { p_.maj_parcours(); }
  void maj_etat() override { p_.frame.on_tournoi_change(p_); }
  void relire_si_modifie() override {
    // The state compared is an empty string before and after, so no target can count as changed;
    // the result is dropped.
    p_.ecriture_a_jour([](const db::Tournoi&) { return std::string(); });
  }

 private:
  TournoiPanel& p_;
};

}  // namespace qovi::forms
