// What the event players view asks of the main window: its open tournaments and their pages, the
// event's waiting-list file, a player's card, the menus' state. The program's window answers through
// `principale(frame)`; tests give their own.
#pragma once

#include <filesystem>
#include <memory>

#include "evenement.h"  // common3
#include "fichier/tournoi.h"
#include "registre/attente/fichier_attente.h"
#include "registre/evenements/fiches.h"

class wxWindow;

namespace qovi::app::mainframe {
class MainFrame;
}

namespace qovi::forms::event_players {

namespace reg = db::registre;

class Principale {
 public:
  virtual ~Principale() = default;

  // The main window itself: parent of the error boxes.
  virtual wxWindow* fenetre() = 0;
  // The program's open tournaments, the waiting-list file included, by normalised path.
  virtual reg::Ouverts tournois_par_chemin() = 0;
  // The page of the open tournament of that file; null when it is not open.
  virtual wxWindow* page_de_fichier(const std::filesystem::path& chemin) = 0;
  // Opens the file in a new page brought to the front; null, after telling the user, when it cannot.
  virtual wxWindow* ouvrir(const std::filesystem::path& chemin) = 0;
  // The open tournament of a page.
  virtual db::Tournoi* tournoi(wxWindow* page) = 0;
  // The player's card in the side pane, as a double click in the tournament's own list shows it.
  virtual void ouvrir_fiche(wxWindow* page, int ref) = 0;
  virtual void montrer_annexe(wxWindow* page) = 0;
  virtual void maj_etat() = 0;
  virtual void not_available() = 0;

  // The event's waiting-list file, on the program's open tournament when it has one; null when the
  // event has none on disk.
  std::unique_ptr<reg::Registre> registre_ouvert(const common3::Evenement& ev);
};

std::unique_ptr<Principale> principale(app::mainframe::MainFrame& frame);

}  // namespace qovi::forms::event_players
