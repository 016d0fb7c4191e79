// What the round actions need of a tournament tab (results, check-in, byes, pairing, unpairing, menus and
// keys): the tab implements it, so that each action lives in a module of its own.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class wxListCtrl;
class wxWindow;

namespace qovi::app::mainframe {
class HoteOnglet;
}

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms {

class ListeIndispo;
class ListeJoueurs;
class ListeTables;

// What a write aims at, taken on the model the arbiter was shown (before any question), and checked on
// the file's state just before the write.
struct Cible {
  std::function<std::string(const db::Tournoi&)> etat;
  std::string vu;
};

class OngletActions {
 public:
  virtual ~OngletActions() = default;

  // The tab: parent of its boxes, origin of its notices.
  virtual wxWindow* fenetre() = 0;
  virtual db::Tournoi& t() = 0;
  virtual app::mainframe::HoteOnglet& frame() = 0;

  virtual void rafraichir() = 0;
  // The tab's status strip after a change that refilled no list (one result entered).
  virtual void maj_status() = 0;
  virtual void changement_ronde() = 0;
  // The same after a long step: the window answers between the refill's parts.
  virtual void changement_ronde_repondant() { changement_ronde(); }
  virtual std::string page() const = 0;
  virtual void montrer_page(std::string_view nom) = 0;
  virtual void aller_ronde(int n) = 0;
  // Before a write: reads the file again when another program changed it; false (the arbiter told) when
  // the target is no longer as `cible` saw it. Take the target with `viser` before asking anything.
  virtual bool ecriture_a_jour(const Cible& cible) = 0;
  Cible viser(std::function<std::string(const db::Tournoi&)> etat) {
    std::string vu = etat(t());
    return {std::move(etat), std::move(vu)};
  }
  // A write that follows no question: the target as the model holds it now.
  bool ecriture_a_jour(std::function<std::string(const db::Tournoi&)> etat) {
    return ecriture_a_jour(viser(std::move(etat)));
  }

  // The four lists and what their rows are: Refs (zone 1, players lists) and board numbers (zone 3).
  virtual wxListCtrl* li() = 0;
  virtual wxListCtrl* l_ins() = 0;
  virtual wxListCtrl* l_dispo() = 0;
  virtual wxListCtrl* lp() = 0;
  // The players list shown: the Joueurs list on the Joueurs page, zone 2 otherwise.
  virtual wxListCtrl* lj() = 0;
  virtual ListeIndispo& liste_indispo() = 0;
  virtual ListeJoueurs& liste_joueurs(bool ins) = 0;
  virtual ListeTables& liste_tables() = 0;

  // The tab's state shared by the actions.
  virtual std::map<std::string, std::optional<int>>& pending() = 0;
  virtual std::string& zone() = 0;        // "tables", "dispo" or "indispo"
  virtual std::string& cote_table() = 0;  // "B" or "N"
  virtual bool& reselection() = 0;
};

}  // namespace qovi::forms
