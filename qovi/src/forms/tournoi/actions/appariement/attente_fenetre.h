// The engine runs of one step of the tab (the pairing, its control) on a thread of their own: the window
// keeps repainting under the busy cursor, a small window says what runs, and no window takes input until
// the run ends, so that nothing is written into the tournament meanwhile. The tournament itself is read
// and written on this thread only, before and after each run. The commit of a write step, which a
// stalling disk may hold, is waited for the same way, without the small window; keys typed meanwhile act
// after it.
#pragma once

#include <string>

#include "appariement/execution/attente.h"
#include "fichier/attente_disque.h"

class wxWindow;

namespace qovi::forms {

class AttenteFenetre {
 public:
  AttenteFenetre(wxWindow* parent, std::string texte);

 private:
  appariement::AttenteMoteur attente_;
};

// `travail` on a thread of its own, the event loop running until it ends; its error is raised here.
void attendre_hors_fil(wxWindow* parent, const std::string& texte, const appariement::Travail& travail);

// The disk-bound part of a write step on a thread of its own. Once it outlasts a glance, the windows repaint
// and answer the window manager under the busy cursor, none taking input, until it ends: the keys and clicks
// of that time wait and act after it. Its error is raised here. On another thread, or while no event loop
// runs, it is done in place.
void attendre_ecriture(const db::TravailDisque& travail);

// While it lives (the desk's run), the write steps of this thread are waited for so.
class AttenteEcritureFenetre {
 public:
  AttenteEcritureFenetre();

 private:
  db::AttenteEcriture attente_;
};

// Between two long steps of this thread: the windows repaint and the window manager sees them alive, under
// the busy cursor; no window takes input meanwhile, the keys and clicks wait for the step's end.
void laisser_repondre();

}  // namespace qovi::forms
