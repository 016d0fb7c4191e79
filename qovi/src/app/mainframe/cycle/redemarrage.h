// Restart requests of the main window: the restart itself is the normal close followed by a relaunch of
// the same program with the same command line.
#pragma once

#include <functional>
#include <string>

class wxTopLevelWindow;

namespace qovi::app::mainframe {

class Redemarrage {
 public:
  explicit Redemarrage(wxTopLevelWindow* fenetre) : fenetre_(fenetre) {}

  // `_restart`: read once by the close, at its end.
  bool demande() const { return restart_; }

  // After a change of interface language.
  void proposer_redemarrage_langue();
  // Asks whether to restart now; Yes closes the window as the user would, and the restart is withdrawn
  // when that close is refused.
  void proposer_redemarrage(const std::string& raison, const std::string& titre);
  // The toolbar's restart button: no question of its own.
  void redemarrer();

  // At the end of the close: when a restart was requested, `liberer` (the single-instance guard) then
  // the relaunch through the desktop. True when the program was started again.
  bool relancer_si_demande(const std::function<void()>& liberer) const;

 private:
  wxTopLevelWindow* fenetre_;
  bool restart_ = false;
};

}  // namespace qovi::app::mainframe
