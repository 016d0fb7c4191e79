// The left player pane as the main window uses it: a notebook whose pages are `PAGE_BASE`, `PAGE_CLUBS`,
// `PAGE_MANUEL` and `PAGE_FICHE` (fenetre.h), the last two built the first time they are shown.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class wxNotebook;

namespace qovi::db {
class BaseFFE;
class Tournoi;
}  // namespace qovi::db

namespace qovi::app::mainframe {

class VoletJoueurs : public wxPanel {
 public:
  using wxPanel::wxPanel;

  // The pane's own notebook; its page-changed events reach the main window.
  virtual wxNotebook* nb() const = 0;
  // Builds `page` when it is built on first display and is not built yet; true when it did (the pane's
  // minimum width may then have grown).
  virtual bool preparer(int page) = 0;
  // Selects `page` and gives the focus to its search field or card.
  virtual void montrer(int page) = 0;
  // The card forgets a tournament that closes; it is emptied when it showed one of its players.
  virtual void oublier(const db::Tournoi& tournoi) = 0;
  // The card shows that player of `tournoi` (none, or the bye: the card empties).
  virtual void afficher_fiche(db::Tournoi* /*tournoi*/, std::optional<int> /*ref*/) {}
  // `tournoi` changed: the card follows without overwriting an entry in progress.
  virtual void rafraichir_fiche(db::Tournoi* /*tournoi*/) {}
  // The searches that show the reference base, each told of a new base and its network flag.
  using PanneauBase = std::function<void(const std::shared_ptr<db::BaseFFE>& base, bool reseau)>;
  virtual std::vector<PanneauBase> panneaux_base() { return {}; }
  // The rating kind of the current tournament, shown by the player search.
  virtual void set_classement(const std::string& /*classement*/) {}
};

}  // namespace qovi::app::mainframe
