#include "essai/essai_ui.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/debug.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include <random>
#include <thread>

#include "application.h"
#include "boucles_modales.h"
#include "essai/ecran.h"
#include "systeme/toolkit_locale.h"
#include "texte_ui.h"

namespace common3::ui::essai {

namespace {

Reponses*& reponses_actives() {
  static Reponses* actives = nullptr;
  return actives;
}

// The one hook of the test program: hands every modal dialog to the innermost `Reponses` alive.
class Crochet : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* dialogue) override {
    // The answer stands in for the box: while it runs, the box is open for the program.
    BoucleModale ouverte;
    if (auto* reponses = reponses_actives()) return reponses->repondre_a(*dialogue);
    const Boite boite = decrire(*dialogue);
    ADD_FAILURE() << "boîte non attendue (" << boite.classe << ") « " << boite.titre
                  << " » : " << boite.message;
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

// A toolkit assertion fails the test: its own box would wait for a click that never comes.
void assertion(const wxString& fichier, int ligne, const wxString& fonction, const wxString& condition,
               const wxString& message) {
  ADD_FAILURE() << "assertion wxWidgets " << utf8(fichier) << ":" << ligne << " (" << utf8(fonction)
                << ") : " << utf8(condition) << " " << utf8(message);
}

}  // namespace

void demarrer() {
  static bool demarre = false;
  if (demarre) return;
  demarre = true;
  // The toolkit owns its application object and deletes it at clean-up.
  wxApp::SetInstance(std::make_unique<Application>().release());
  static int argc = 1;
  static char nom[] = "essai";
  static char* argv[] = {nom, nullptr};
  if (!wxEntryStart(argc, argv)) throw std::runtime_error("pas d'affichage X pour les essais de fenêtres");
  // The server is this test's alone, but a test killed before it may have left a key down on it.
  relacher_touches();
  wxTheApp->SetAppName(wx("essai"));
  static wxGUIEventLoop boucle;
  wxEventLoopBase::SetActive(&boucle);
  wxInitAllImageHandlers();
  // The windows under test speak as the programs do: their locale and the toolkit's catalogue.
  installer_locale("fr");
  traduire_wx("fr", CATALOGUES_WX_DIR);
  // The program's count of boxes comes first, so that it is called after this hook (which answers every
  // box, and so ends the calls).
  installer_compteur_modal();
  static Crochet crochet;
  crochet.Register();
  wxSetAssertHandler(assertion);
}

void pomper(std::chrono::milliseconds duree) {
  demarrer();
  const auto fin = std::chrono::steady_clock::now() + duree;
  do {
    wxTheApp->ProcessPendingEvents();
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
    if (std::chrono::steady_clock::now() < fin) std::this_thread::sleep_for(5ms);
  } while (std::chrono::steady_clock::now() < fin);
}

bool attendre_que(const std::function<bool()>& condition, std::chrono::milliseconds delai) {
  demarrer();
  const auto fin = std::chrono::steady_clock::now() + delai;
  while (true) {
    pomper();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= fin) return false;
    std::this_thread::sleep_for(10ms);
  }
}

Boite decrire(wxDialog& dialogue) {
  Boite boite;
  boite.titre = utf8(dialogue.GetTitle());
  if (auto* message = dynamic_cast<wxMessageDialogBase*>(&dialogue)) {
    boite.classe = "message";
    boite.message = utf8(message->GetMessage());
    if (!message->GetExtendedMessage().empty()) boite.message += "\n" + utf8(message->GetExtendedMessage());
  } else if (dynamic_cast<wxFileDialogBase*>(&dialogue)) {
    boite.classe = "fichier";
  } else {
    boite.classe = utf8(dialogue.GetClassInfo()->GetClassName());
  }
  return boite;
}

Reponses::Reponses() : precedentes_(reponses_actives()) {
  demarrer();
  reponses_actives() = this;
}

Reponses::~Reponses() {
  reponses_actives() = precedentes_;
  EXPECT_TRUE(file_.empty()) << file_.size() << " réponse(s) préparée(s) sans boîte pour les prendre";
}

Reponses& Reponses::repondre(int id) {
  file_.push_back([id](wxDialog&) { return id; });
  return *this;
}

Reponses& Reponses::agir(Action action) {
  file_.push_back(std::move(action));
  return *this;
}

int Reponses::repondre_a(wxDialog& dialogue) {
  vues.push_back(decrire(dialogue));
  if (file_.empty()) return wxID_CANCEL;
  auto action = std::move(file_.front());
  file_.pop_front();
  if (dynamic_cast<wxMessageDialogBase*>(&dialogue) || dynamic_cast<wxFileDialogBase*>(&dialogue))
    return action(dialogue);
  // Our own dialogs are shown for the action, which may fill them in and capture them.
  dialogue.Show();
  pomper(50ms);
  const int id = action(dialogue);
  if (dialogue.IsShown()) dialogue.Hide();
  return id;
}

BureauRemplace::BureauRemplace() {
  auto essai = std::make_unique<BureauEssai>();
  essai_ = essai.get();
  ancien_ = remplacer_bureau(std::move(essai));
}

BureauRemplace::~BureauRemplace() { remplacer_bureau(std::move(ancien_)); }

std::vector<std::filesystem::path> ChoixEssai::suivante(const DemandeFichier& d) {
  demandes.push_back(d);
  if (reponses.empty()) return {};
  auto r = std::move(reponses.front());
  reponses.pop_front();
  return r;
}

std::optional<std::filesystem::path> ChoixEssai::ouvrir(wxWindow*, const DemandeFichier& d) {
  auto r = suivante(d);
  return r.empty() ? std::nullopt : std::optional(r.front());
}
std::vector<std::filesystem::path> ChoixEssai::ouvrir_plusieurs(wxWindow*, const DemandeFichier& d) {
  return suivante(d);
}
std::optional<std::filesystem::path> ChoixEssai::enregistrer(wxWindow* p, const DemandeFichier& d) {
  return ouvrir(p, d);
}
std::optional<std::filesystem::path> ChoixEssai::dossier(wxWindow* p, const DemandeFichier& d) {
  return ouvrir(p, d);
}

ChoixRemplace::ChoixRemplace() {
  auto essai = std::make_unique<ChoixEssai>();
  essai_ = essai.get();
  ancien_ = remplacer_choix_fichiers(std::move(essai));
}

ChoixRemplace::~ChoixRemplace() { remplacer_choix_fichiers(std::move(ancien_)); }

DossierTemporaire::DossierTemporaire() {
  std::random_device alea;
  chemin_ = std::filesystem::temp_directory_path() /
            ("essai_ui_" + std::to_string(alea()) + "_" + std::to_string(alea()));
  std::filesystem::create_directories(chemin_);
}

DossierTemporaire::~DossierTemporaire() {
  std::error_code ignore;
  std::filesystem::remove_all(chemin_, ignore);
}

AppData::AppData() {
  if (const char* v = getenv("APPDATA")) ancien_ = v;
  setenv("APPDATA", chemin().c_str(), 1);
}

AppData::~AppData() {
  if (ancien_)
    setenv("APPDATA", ancien_->c_str(), 1);
  else
    unsetenv("APPDATA");
}

std::filesystem::path capturer(wxWindow* fenetre, const std::string& programme, const std::string& nom) {
  demarrer();
  if (auto* haut = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(fenetre))) {
    haut->Show();
    haut->Raise();
  }
  fenetre->Refresh();
  fenetre->Update();
  pomper(150ms);
  const wxImage image = lire_ecran(fenetre->GetScreenRect());
  const auto dossier = std::filesystem::path(CAPTURES_DIR) / programme;
  std::filesystem::create_directories(dossier);
  const auto fichier = dossier / (nom + ".png");
  if (!image.SaveFile(wx_chemin(fichier), wxBITMAP_TYPE_PNG))
    throw std::runtime_error("capture impossible : " + fichier.string());
  return fichier;
}

bool donner_focus(wxWindow* fenetre) {
  if (auto* haut = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(fenetre))) haut->Raise();
  fenetre->SetFocus();
  return attendre_que([fenetre] { return wxWindow::FindFocus() == fenetre; }, 3s);
}

std::string presse_papiers() {
  std::string texte;
  if (!wxTheClipboard->Open()) return texte;
  if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
    wxTextDataObject donnees;
    wxTheClipboard->GetData(donnees);
    texte = utf8(donnees.GetText());
  }
  wxTheClipboard->Close();
  return texte;
}

}  // namespace common3::ui::essai
