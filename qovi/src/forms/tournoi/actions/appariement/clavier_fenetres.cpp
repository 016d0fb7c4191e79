#include "tournoi/actions/appariement/clavier_fenetres.h"
#include "symbole_gtk.h"

#include <wx/toplevel.h>

namespace qovi::forms {

namespace {

// The few GTK 3 calls it takes, found in the running toolkit: without them only the window that had the
// keyboard gets it back.
struct GtkClavier {
  void* (*focus)(void*) = common3::ui::symbole_gtk<void* (*)(void*)>("gtk_window_get_focus");
  void (*set_focus)(void*, void*) = common3::ui::symbole_gtk<void (*)(void*, void*)>("gtk_window_set_focus");
  void* (*toplevel)(void*) = common3::ui::symbole_gtk<void* (*)(void*)>("gtk_widget_get_toplevel");
  int (*in_destruction)(void*) = common3::ui::symbole_gtk<int (*)(void*)>("gtk_widget_in_destruction");
  void* (*ref)(void*) = common3::ui::symbole_gtk<void* (*)(void*)>("g_object_ref");
  void (*unref)(void*) = common3::ui::symbole_gtk<void (*)(void*)>("g_object_unref");
  bool present() const { return focus && set_focus && toplevel && in_destruction && ref && unref; }
};

const GtkClavier* gtk_clavier() {
  static const GtkClavier fonctions;
  return fonctions.present() ? &fonctions : nullptr;
}

}  // namespace

ClavierDesFenetres::ClavierDesFenetres() : clavier_(wxWindow::FindFocus()) {
  const GtkClavier* g = gtk_clavier();
  if (!g) return;
  for (wxWindow* w : wxTopLevelWindows)
    if (void* fenetre = w->GetHandle())
      if (void* widget = g->focus(fenetre)) tenus_.push_back({w, g->ref(widget)});
}

ClavierDesFenetres::~ClavierDesFenetres() {
  if (const GtkClavier* g = gtk_clavier())
    for (const Tenu& t : tenus_) {
      // Still in its window: not destroyed nor moved meanwhile.
      if (t.fenetre && !g->in_destruction(t.widget) && g->toplevel(t.widget) == t.fenetre->GetHandle())
        g->set_focus(t.fenetre->GetHandle(), t.widget);
      g->unref(t.widget);
    }
  if (clavier_) clavier_->SetFocus();
}

}  // namespace qovi::forms
