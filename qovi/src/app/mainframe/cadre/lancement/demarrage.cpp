#include "mainframe/cadre/lancement/demarrage.h"

#include <wx/timer.h>
#include <wx/weakref.h>

#include <memory>

#include "mainframe/cadre/main_frame.h"

namespace qovi::app::mainframe {

void demarrer(MainFrame& frame, bool fin_anormale, const std::string& trace,
              const std::vector<std::string>& fichiers) {
  if (fin_anormale) frame.controler_session(trace);
  if (fichiers.empty())
    frame.rouvrir_espace_travail();
  else
    frame.ouvrir_plusieurs(fichiers);
  frame.suivre_espace_travail();
}

void demarrer_une_fois_affichee(MainFrame& frame, bool fin_anormale, std::string trace,
                                std::vector<std::string> fichiers, int attente_ms) {
  struct Attente {
    wxWeakRef<MainFrame> frame;
    bool fin_anormale;
    std::string trace;
    std::vector<std::string> fichiers;
    bool fait = false;
    wxTimer minuterie;
  };
  auto attente = std::make_shared<Attente>();
  attente->frame = &frame;
  attente->fin_anormale = fin_anormale;
  attente->trace = std::move(trace);
  attente->fichiers = std::move(fichiers);
  // Once: on the first activation or at the time-out, whichever comes first, after the pending events
  // (the window manager's maximisation among them).
  auto lancer = [attente] {
    if (attente->fait || !attente->frame) return;
    attente->fait = true;
    attente->minuterie.Stop();
    attente->frame->CallAfter([attente] {
      if (attente->frame) demarrer(*attente->frame, attente->fin_anormale, attente->trace, attente->fichiers);
    });
  };
  frame.Bind(wxEVT_ACTIVATE, [lancer](wxActivateEvent& e) {
    e.Skip();
    if (e.GetActive()) lancer();
  });
  attente->minuterie.Bind(wxEVT_TIMER, [lancer](wxTimerEvent&) { lancer(); });
  attente->minuterie.StartOnce(attente_ms);
  if (frame.IsActive()) lancer();
}

}  // namespace qovi::app::mainframe
