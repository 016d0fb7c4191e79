// What the event players view asks of the main window: its open tournaments and their pages, the
// event's waiting-list file, a player's card, the menus' state. The program's window answers through
// `principale(frame)`; tests give their own.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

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

  // What the actions on the players write through: the main window's pages, its transfer, its
  // registration checks and its grouped reconciliation of the waiting-list file.
  // The pages of the event's tournaments named in `noms`, and of its waiting-list file under
  // NOM_REGISTRE when `avec_registre`, opened together when needed; none after telling the arbiter.
  virtual std::optional<std::map<std::string, wxWindow*, std::less<>>> pages_evenement(
      const common3::Evenement& ev, const std::set<std::string>& noms, bool avec_registre = true) = 0;
  // Reloads a tournament page's lists from its tournament.
  virtual void rafraichir_page(wxWindow* page) = 0;
  // Moves (or copies) the players `refs` of the page `source` into the page `cible`; `regles_notees`
  // (Ref -> rule text) heads their comments; `manuel` marks them placed by hand.
  virtual void transferer_joueurs(wxWindow* source, const std::vector<int>& refs, wxWindow* cible,
                                  bool copie = false, bool confirmer = true,
                                  const std::map<int, std::string>& regles_notees = {},
                                  bool manuel = true) = 0;
  // Players of that file changed: the event's waiting-list file is reconciled a moment later.
  virtual void registre_a_jour(const std::filesystem::path& chemin) = 0;
  // The exclusive-event check before registering `fiche` in `t`; with `refus`, a refusal is a line
  // appended there instead of a question. True to go on.
  virtual bool controle_evenement(const db::Fiche& fiche, db::Tournoi& t,
                                  std::vector<std::string>* refus) = 0;
  // A player now in `t` leaves the event's waiting list if he was waiting there.
  virtual void retirer_du_registre(db::Tournoi& t, const db::Fiche& fiche) = 0;
  // The event's waiting-list file, created (its name asked) when it has none; none when given up.
  virtual std::optional<std::filesystem::path> assurer_registre(common3::Evenement& ev) = 0;

  // The event's waiting-list file, on the program's open tournament when it has one; null when the
  // event has none on disk.
  std::unique_ptr<reg::Registre> registre_ouvert(const common3::Evenement& ev);
};

std::unique_ptr<Principale> principale(app::mainframe::MainFrame& frame);

}  // namespace qovi::forms::event_players
