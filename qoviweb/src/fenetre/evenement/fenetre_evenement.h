// The companion's window for viewing, editing and creating an event file: the shared event page with the
// companion as its host. At most one exists; the main window keeps it in `event_window`.
#pragma once

#include <wx/frame.h>

class wxButton;

#include <memory>
#include <string>

namespace common3::ui {
class EvenementPage;
}

namespace qw::fenetre {

class Fenetre;

namespace evenement_ui {

class HoteQoviweb;

class EventWindow : public wxFrame {
 public:
  // Hidden once made. Shows a new empty event when `nouveau`, else the served event read from its file.
  explicit EventWindow(Fenetre& principale, bool nouveau = false);
  ~EventWindow() override;

  void on_close(wxCloseEvent& evt);
  bool Destroy() override;

  Fenetre& principale;
  // A new event not yet offered for loading.
  bool cree;
  // Outlives the page, which holds it by reference.
  std::unique_ptr<HoteQoviweb> hote;
  common3::ui::EvenementPage* page = nullptr;
  wxButton* bouton_fermer = nullptr;
};

// What the main window asks for: the open window raised, or a new one shown; `chemin` empty and
// `modifier` for a new event, else the served event, switched to edit mode when `modifier`.
void fenetre_evenement(Fenetre& principale, const std::string& chemin, bool modifier);

}  // namespace evenement_ui
}  // namespace qw::fenetre
