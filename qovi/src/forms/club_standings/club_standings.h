// Rapports > Classement par clubs...: the tournament's club standings settings edited, stored in its
// side file, then the page of the club standings written and opened.
#pragma once

#include "base/dialogues/dade_dialog.h"
#include "club_standings/reglages.h"

class wxWindow;

namespace qovi::app::mainframe {
class MainFrame;
}

namespace qovi::forms::club_standings {

class ClubStandingsDialog : public DadeDialog {
 public:
  ClubStandingsDialog(wxWindow* parent, const db::Tournoi& tournoi);

  // The settings as the fields hold them; the malus as typed (a comma read as a point).
  db::club_standings::Json reglage() const;
  // CmdOk: the settings stored; refused with the reason shown, and the dialog left open, when the
  // minimums exceed the team size or the malus is no number.
  void _valider();

 private:
  void montrer(const db::club_standings::Reglage& r);

  const db::Tournoi& tournoi_;
};

// `page`: the tournament tab; anything else is ignored.
void editer(app::mainframe::MainFrame& frame, wxWindow* page);

}  // namespace qovi::forms::club_standings
