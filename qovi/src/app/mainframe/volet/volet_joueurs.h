// The left player pane as the main window uses it: a notebook whose pages are `PAGE_BASE`, `PAGE_CLUBS`,
// `PAGE_MANUEL` and `PAGE_FICHE` (fenetre.h), the last two built the first time they are shown.
#pragma once

#include <wx/panel.h>

class wxNotebook;

namespace qovi::db {
class Tournoi;
}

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
};

}  // namespace qovi::app::mainframe
