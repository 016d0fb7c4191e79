// The window test harness: one application per test program, started on first use; the event loop run
// until a condition holds; every modal box answered and recorded; captures of windows as PNG files.
#pragma once

#include <wx/dialog.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bureau.h"
#include "choix_fichiers.h"

namespace common3::ui::essai {

using namespace std::chrono_literals;

// Starts the toolkit once for the whole test program (an `Application`); later calls do nothing.
void demarrer();

// Runs the event loop until `condition` holds (true) or `delai` has passed (false).
bool attendre_que(const std::function<bool()>& condition, std::chrono::milliseconds delai = 5s);
// Runs the event loop for `duree`, handling everything pending at least once.
void pomper(std::chrono::milliseconds duree = 0ms);

// A modal box seen by the hook.
struct Boite {
  std::string classe;  // "message", "fichier", or the dialog's class name
  std::string titre;
  std::string message;  // message boxes: the message and its extended text
};

// Answers every modal dialog while it lives (the innermost one alive answers); a box nobody scripted gets
// wxID_CANCEL. A scripted answer is an id, or an action that gets the dialog (shown, not modal) and returns
// the id. A box shown while no `Reponses` lives fails the test: tests never block on a modal run.
class Reponses {
 public:
  using Action = std::function<int(wxDialog&)>;
  Reponses();
  ~Reponses();
  Reponses(const Reponses&) = delete;
  Reponses& operator=(const Reponses&) = delete;

  Reponses& repondre(int id);
  Reponses& agir(Action action);
  int repondre_a(wxDialog& dialogue);  // what the hook calls

  std::vector<Boite> vues;
  std::size_t en_attente() const { return file_.size(); }

 private:
  std::deque<Action> file_;
  Reponses* precedentes_;
};

// What the hook records of a dialog.
Boite decrire(wxDialog& dialogue);

// The desktop stand-in: records each request, starts nothing, answers `reponse`.
class BureauEssai : public Bureau {
 public:
  struct Demande {
    std::string quoi;  // "fichier", "dossier", "adresse", "editeur", "demarrer"
    std::vector<std::string> arguments;
  };
  std::vector<Demande> demandes;
  bool reponse = true;

  bool ouvrir_fichier(const std::filesystem::path& f) override { return noter("fichier", {f.string()}); }
  bool ouvrir_dossier(const std::filesystem::path& d) override { return noter("dossier", {d.string()}); }
  bool ouvrir_adresse(const std::string& a) override { return noter("adresse", {a}); }
  bool ouvrir_editeur(const std::filesystem::path& f) override { return noter("editeur", {f.string()}); }
  bool demarrer(const std::vector<std::string>& argv) override { return noter("demarrer", argv); }

 private:
  bool noter(std::string quoi, std::vector<std::string> arguments) {
    demandes.push_back({std::move(quoi), std::move(arguments)});
    return reponse;
  }
};

// Puts a desktop stand-in in place for its lifetime.
class BureauRemplace {
 public:
  BureauRemplace();
  ~BureauRemplace();
  BureauEssai& operator*() { return *essai_; }
  BureauEssai* operator->() { return essai_; }

 private:
  BureauEssai* essai_;
  std::unique_ptr<Bureau> ancien_;
};

// File choosers answered from a queue (nothing left: cancelled); each request is kept.
class ChoixEssai : public ChoixFichiers {
 public:
  std::deque<std::vector<std::filesystem::path>> reponses;
  std::vector<DemandeFichier> demandes;

  std::optional<std::filesystem::path> ouvrir(wxWindow*, const DemandeFichier& d) override;
  std::vector<std::filesystem::path> ouvrir_plusieurs(wxWindow*, const DemandeFichier& d) override;
  std::optional<std::filesystem::path> enregistrer(wxWindow*, const DemandeFichier& d) override;
  std::optional<std::filesystem::path> dossier(wxWindow*, const DemandeFichier& d) override;

 private:
  std::vector<std::filesystem::path> suivante(const DemandeFichier& d);
};

class ChoixRemplace {
 public:
  ChoixRemplace();
  ~ChoixRemplace();
  ChoixEssai& operator*() { return *essai_; }
  ChoixEssai* operator->() { return essai_; }

 private:
  ChoixEssai* essai_;
  std::unique_ptr<ChoixFichiers> ancien_;
};

// A fresh folder, removed with the object; `AppData` also points $APPDATA at it while it lives.
class DossierTemporaire {
 public:
  DossierTemporaire();
  ~DossierTemporaire();
  const std::filesystem::path& chemin() const { return chemin_; }
  std::filesystem::path operator/(const std::filesystem::path& p) const { return chemin_ / p; }

 private:
  std::filesystem::path chemin_;
};

class AppData : public DossierTemporaire {
 public:
  AppData();
  ~AppData();

 private:
  std::optional<std::string> ancien_;
};

// Saves what `fenetre` shows on screen as captures/<programme>/<nom>.png under the build folder, and
// returns the file. The window is raised and painted first, never laid out again: the capture shows the
// layout the user sees.
std::filesystem::path capturer(wxWindow* fenetre, const std::string& programme, const std::string& nom);

// Puts the keyboard focus on `fenetre` and waits until the toolkit reports it there.
bool donner_focus(wxWindow* fenetre);

// The text of the clipboard, empty when it holds none.
std::string presse_papiers();

}  // namespace common3::ui::essai
