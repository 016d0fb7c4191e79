// What the main window takes from the libraries above it (the tournament tab, the player pane, the event
// page, the program update component). The program installs them at start-up; until a part exists the
// window uses a plain stand-in of its own.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mainframe/commandes/fenetre.h"
#include "mainframe/cycle/mise_a_jour.h"

class wxWindow;

namespace qovi::db {
class Tournoi;
}

namespace qovi::app::mainframe {

class MainFrame;
class VoletJoueurs;
class VoletResultats;

// The event page's actions as the main window calls them.
class HoteEvenement {
 public:
  virtual ~HoteEvenement() = default;
  // The event page shown in the window: the path of its event, empty when it has no file yet; none
  // without an event page.
  virtual std::optional<std::string> page_ouverte(MainFrame& frame) = 0;
  // Closes the event page after the usual questions; false refuses the close (only when `peut_refuser`).
  virtual bool fermer_evenement(MainFrame& frame, bool peut_refuser) = 0;
  virtual void nouvel_evenement(MainFrame& frame) = 0;
  virtual void ouvrir_evenement(MainFrame& frame, const std::optional<std::string>& chemin) = 0;
  virtual void action_evenement(MainFrame& frame, const std::string& id) = 0;
  virtual void editer_evenement(MainFrame& frame) = 0;
  virtual bool evenement_actif(MainFrame& frame) = 0;
  virtual void recharger_evenement(MainFrame& frame) = 0;
};

// The program update component, as far as the window's construction calls it.
struct ProgrammeMaj {
  std::function<bool()> suivre_canal_installe = [] { return false; };
  std::function<void()> nettoyer = [] {};
  std::function<std::optional<InfoVersion>()> maj_memorisee = [] { return std::nullopt; };
  std::function<bool()> verification_due = [] { return false; };
  VerificationMaj::Verifier verifier;
};

struct Modules {
  // The page of an opened tournament, a child of `parent` that implements `PageTournoi` and owns `t`.
  std::function<wxWindow*(wxWindow* parent, std::unique_ptr<db::Tournoi> t, MainFrame& frame)> page;
  std::function<VoletJoueurs*(wxWindow* parent, MainFrame& frame)> volet;
  // The commands of the tool modules built so far, by module; the others say they are not available.
  std::map<Module, std::function<void(MainFrame& frame, Page* page)>> commandes;
  // The right-hand results pane; none: the window has no right pane.
  std::function<VoletResultats*(wxWindow* parent, MainFrame& frame)> resultats;
  std::shared_ptr<HoteEvenement> evenements;
  // The tournament dialog's commands: a new tournament (a duplicate of the page `source` when given), and
  // the settings of an open tournament edited.
  std::function<void(MainFrame& frame, wxWindow* source)> nouveau_tournoi;
  std::function<void(MainFrame& frame, wxWindow& page)> editer_tournoi;
  ProgrammeMaj programme_maj;
  // Brings the event page's players view up to date; called at the end of each reconciliation pass.
  std::function<void(MainFrame& frame)> rafraichir_vue = [](MainFrame&) {};
  // Closes the reference player base at the end of the program; nothing when none is open.
  std::function<void()> fermer_base = [] {};
  ServicesMaj services_maj;
  // Backups and restore of tournament pages: the number of copies made; the restored copy, if any.
  std::function<int(MainFrame& frame, const std::vector<Page*>& pages)> sauvegarder;
  std::function<std::optional<std::string>(MainFrame& frame, Page& page)> restaurer;
  // The Refs that the page's players list keeps under the tool bar's search and filter, in file order.
  std::function<std::vector<int>(Page& page)> joueurs_filtres;
  // The federation re-import of a page: the backup copy made before the replacement, if any.
  std::function<std::optional<std::string>(MainFrame& frame, Page& page)> reimporter;
  // The choice of what to reopen (files open at the last close, recent files, last event, its page open);
  // none: the files open at the last close, without a question.
  std::function<std::pair<std::vector<std::string>, std::optional<std::string>>(
      MainFrame& frame, const std::vector<std::string>& ouverts, const std::vector<std::string>& recents,
      const std::optional<std::string>& evenement, bool evenement_ouvert)>
      choisir_tournois;
  // After an abnormal end of the previous run: the checks at start-up, and the files of the next group
  // opening tested, those that pass returned.
  std::function<void(MainFrame& frame, const std::string& trace)> controler_session =
      [](MainFrame&, const std::string&) {};
  std::function<std::vector<std::string>(MainFrame& frame, const std::vector<std::string>& fichiers)>
      controler_fichiers = [](MainFrame&, const std::vector<std::string>& f) { return f; };
};

// The stand-ins: a plain page per tournament, a pane of placeholders, no event page, no update component.
Modules modules_provisoires();

// The modules the next main window is built with; unset members keep their stand-ins.
void definir_modules(Modules modules);
const Modules& modules();

}  // namespace qovi::app::mainframe
