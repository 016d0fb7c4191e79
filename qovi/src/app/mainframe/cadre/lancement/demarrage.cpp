#include "mainframe/cadre/lancement/demarrage.h"

#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <memory>

#include "mainframe/cadre/main_frame.h"
#include "saisie/attente.h"
#include "services/boites/boites.h"
#include "services/journal/journal_app.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {

namespace {

// What earlier runs left that no tournament takes over by itself: named, so that no line disappears
// without a word.
void signaler_attente(wxWindow* parent) {
  const auto lignes = db::saisies::attente_a_signaler();
  if (lignes.empty()) return;
  const std::string texte = db::saisies::annonce_attente(lignes);
  journal().avertissement(texte);
  wxMessageDialog boite(parent, common3::ui::wx(texte), titre_boite("Journal des saisies"),
                        wxOK | wxICON_WARNING);
  boite.ShowModal();
}

}  // namespace

void demarrer(MainFrame& frame, bool fin_anormale, const std::string& trace,
              const std::vector<std::string>& fichiers) {
  if (fin_anormale) frame.controler_session(trace);
  signaler_attente(&frame);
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
