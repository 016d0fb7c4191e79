#include "tournoi/actions/appariement/attente_fenetre.h"

#include <wx/app.h>
#include <wx/busyinfo.h>
#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <atomic>
#include <exception>
#include <memory>
#include <thread>

#include "services/paquet.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::wx;

namespace {

// Shared with the end notice the worker queues: it may be handled after the wait returned.
struct Fin {
  std::atomic<bool> faite{false};
  wxEventLoopBase* boucle = nullptr;  // touched on the interface thread only
};

// The run, and its error.
std::exception_ptr executer(wxWindow* parent, const std::string& texte, const appariement::Travail& travail) {
  wxBusyCursor occupe;
  // Before the notice, which is the one window left enabled.
  wxWindowDisabler rien_d_autre;
  wxBusyInfo avis(wxBusyInfoFlags().Parent(parent).Text(wx(texte)));
  auto fin = std::make_shared<Fin>();
  std::exception_ptr erreur;
  std::thread fil([&travail, &erreur, fin] {
    try {
      travail();
    } catch (...) {
      erreur = std::current_exception();
    }
    fin->faite = true;
    wxTheApp->CallAfter([fin] {
      if (fin->boucle && fin->boucle->IsRunning()) fin->boucle->Exit();
    });
  });
  {
    // Also when a handler run by the loop raises: the worker still holds `travail` and `erreur`.
    struct Rejoindre {
      std::thread& fil;
      Fin& fin;
      ~Rejoindre() {
        fin.boucle = nullptr;
        fil.join();
      }
    } rejoindre{fil, *fin};
    wxGUIEventLoop boucle;
    fin->boucle = &boucle;
    if (!fin->faite) boucle.Run();
  }
  return erreur;
}

}  // namespace

AttenteFenetre::AttenteFenetre(wxWindow* parent, std::string texte)
    : attente_([parent, texte = std::move(texte)](const appariement::Travail& travail) {
        attendre_hors_fil(parent, texte, travail);
      }) {}

void attendre_hors_fil(wxWindow* parent, const std::string& texte, const appariement::Travail& travail) {
  // Disabled windows lose the keyboard: the one that had it gets it back.
  const wxWeakRef<wxWindow> clavier = wxWindow::FindFocus();
  const std::exception_ptr erreur = executer(parent, texte, travail);
  if (clavier) clavier->SetFocus();
  if (erreur) std::rethrow_exception(erreur);
}

void laisser_repondre() {
  wxEventLoopBase* boucle = wxEventLoopBase::GetActive();
  if (!boucle) return;
  // The timers run too: what they see is a step under way, as during an engine run.
  const wxWeakRef<wxWindow> clavier = wxWindow::FindFocus();
  {
    wxBusyCursor occupe;
    wxWindowDisabler rien;
    boucle->YieldFor(wxEVT_CATEGORY_UI);
  }
  if (clavier) clavier->SetFocus();
}

}  // namespace qovi::forms
