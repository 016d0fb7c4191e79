#include "tournoi/actions/appariement/attente_fenetre.h"

#include <wx/app.h>
#include <wx/busyinfo.h>
#include <wx/evtloop.h>
#include <wx/thread.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "services/paquet.h"
#include "tournoi/actions/appariement/clavier_fenetres.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::wx;

namespace {

// A step on a sound disk ends within this: it shows nothing, and no event is handled in its middle.
constexpr auto COUP_D_OEIL = std::chrono::milliseconds(250);

// `travail` on a thread of its own. Its end is waited for without the event loop (`attendre`) or with it
// (`boucler`); `finir` joins it and gives its error.
class Fil {
 public:
  explicit Fil(const appariement::Travail& travail)
      : etat_(std::make_shared<Etat>()), fil_([&travail, etat = etat_] { executer(travail, etat); }) {}
  // Also when a handler run by the loop raises: the worker still holds `travail`.
  ~Fil() {
    prendre_boucle(nullptr);
    if (fil_.joinable()) fil_.join();
  }
  Fil(const Fil&) = delete;
  Fil& operator=(const Fil&) = delete;

  bool attendre(std::chrono::milliseconds delai) {
    std::unique_lock garde(etat_->verrou);
    return etat_->fini.wait_for(garde, delai, [this] { return etat_->faite; });
  }

  void boucler() {
    wxGUIEventLoop boucle;
    if (!prendre_boucle(&boucle)) return;
    boucle.Run();
    prendre_boucle(nullptr);
  }

  std::exception_ptr finir() {
    fil_.join();
    return etat_->erreur;
  }

 private:
  // Shared with the end notice the worker queues: it may be handled after the wait returned.
  struct Etat {
    std::mutex verrou;
    std::condition_variable fini;
    bool faite = false;
    std::exception_ptr erreur;
    wxEventLoopBase* boucle = nullptr;  // the loop to leave at the end, written under `verrou`
  };

  // False when the work already ended: no loop is to run.
  bool prendre_boucle(wxEventLoopBase* boucle) {
    std::lock_guard garde(etat_->verrou);
    etat_->boucle = boucle;
    return !etat_->faite;
  }

  static void executer(const appariement::Travail& travail, const std::shared_ptr<Etat>& etat) {
    std::exception_ptr erreur;
    try {
      travail();
    } catch (...) {
      erreur = std::current_exception();
    }
    bool en_boucle = false;
    {
      std::lock_guard garde(etat->verrou);
      etat->erreur = erreur;
      etat->faite = true;
      en_boucle = etat->boucle != nullptr;
    }
    etat->fini.notify_all();
    // Read on the interface thread, where the loop is set and left.
    if (en_boucle)
      wxTheApp->CallAfter([etat] {
        if (etat->boucle && etat->boucle->IsRunning()) etat->boucle->Exit();
      });
  }

  std::shared_ptr<Etat> etat_;
  std::thread fil_;
};

// The run, and its error.
std::exception_ptr executer(wxWindow* parent, const std::string& texte, const appariement::Travail& travail) {
  wxBusyCursor occupe;
  // Before the notice, which is the one window left enabled.
  wxWindowDisabler rien_d_autre;
  wxBusyInfo avis(wxBusyInfoFlags().Parent(parent).Text(wx(texte)));
  Fil fil(travail);
  fil.boucler();
  return fil.finir();
}

}  // namespace

AttenteFenetre::AttenteFenetre(wxWindow* parent, std::string texte)
    : attente_([parent, texte = std::move(texte)](const appariement::Travail& travail) {
        attendre_hors_fil(parent, texte, travail);
      }) {}

void attendre_hors_fil(wxWindow* parent, const std::string& texte, const appariement::Travail& travail) {
  std::exception_ptr erreur;
  {
    const ClavierDesFenetres clavier;
    erreur = executer(parent, texte, travail);
  }
  if (erreur) std::rethrow_exception(erreur);
}

void attendre_ecriture(const db::TravailDisque& travail) {
  // Before the loop runs (at start-up) and after it ended, as on any other thread: in place.
  if (!wxTheApp || !wxThread::IsMain() || !wxEventLoopBase::GetActive()) return travail();
  std::exception_ptr erreur;
  {
    // Handed on last, to the windows enabled again.
    std::optional<EntreesRetenues> entrees;
    std::optional<ClavierDesFenetres> clavier;
    std::optional<wxWindowDisabler> rien;
    std::optional<wxBusyCursor> occupe;
    Fil fil(travail);
    if (!fil.attendre(COUP_D_OEIL)) {
      entrees.emplace();
      clavier.emplace();
      // After the disabling, which gives the windows their own cursors back.
      rien.emplace();
      occupe.emplace();
      fil.boucler();
    }
    erreur = fil.finir();
  }
  if (erreur) std::rethrow_exception(erreur);
}

AttenteEcritureFenetre::AttenteEcritureFenetre() : attente_(attendre_ecriture) {}

void laisser_repondre() {
  wxEventLoopBase* boucle = wxEventLoopBase::GetActive();
  if (!boucle) return;
  // The timers run too: what they see is a step under way, as during an engine run.
  const ClavierDesFenetres clavier;
  wxBusyCursor occupe;
  wxWindowDisabler rien;
  boucle->YieldFor(wxEVT_CATEGORY_UI);
}

}  // namespace qovi::forms
