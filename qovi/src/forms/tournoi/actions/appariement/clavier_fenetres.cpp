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

// GDK's event dispatch, to put a handler of ours before GTK's: without it the keys of the wait are dropped.
struct GdkEntrees {
  using Traitant = void (*)(void*, void*);
  void (*handler_set)(Traitant, void*, void (*)(void*)) =
      common3::ui::symbole_gtk<void (*)(Traitant, void*, void (*)(void*))>("gdk_event_handler_set");
  void (*main_do_event)(void*) = common3::ui::symbole_gtk<void (*)(void*)>("gtk_main_do_event");
  int (*type)(const void*) = common3::ui::symbole_gtk<int (*)(const void*)>("gdk_event_get_event_type");
  void* (*copy)(const void*) = common3::ui::symbole_gtk<void* (*)(const void*)>("gdk_event_copy");
  void* (*get)() = common3::ui::symbole_gtk<void* (*)()>("gdk_event_get");
  void (*put)(const void*) = common3::ui::symbole_gtk<void (*)(const void*)>("gdk_event_put");
  void (*free)(void*) = common3::ui::symbole_gtk<void (*)(void*)>("gdk_event_free");
  bool present() const { return handler_set && main_do_event && type && copy && get && put && free; }
};

const GdkEntrees* gdk_entrees() {
  static const GdkEntrees fonctions;
  return fonctions.present() ? &fonctions : nullptr;
}

// GdkEventType: a window's close box (0, which a disabled window drops), the button presses and release (4 to
// 7), a key pressed or released (8, 9).
bool est_une_entree(int type) { return type == 0 || (type >= 4 && type <= 9); }

// The outermost EntreesRetenues' list, on the interface thread.
std::vector<void*>* en_attente = nullptr;

void retenir(void* evenement, void*) {
  const GdkEntrees* g = gdk_entrees();
  if (en_attente && est_une_entree(g->type(evenement)))
    en_attente->push_back(g->copy(evenement));
  else
    g->main_do_event(evenement);
}

void transmettre(void* evenement, void*) { gdk_entrees()->main_do_event(evenement); }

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

EntreesRetenues::EntreesRetenues() {
  const GdkEntrees* g = gdk_entrees();
  if (!g || en_attente) return;
  tient_ = true;
  en_attente = &retenues_;
  g->handler_set(retenir, nullptr, nullptr);
}

EntreesRetenues::~EntreesRetenues() {
  if (!tient_) return;
  const GdkEntrees* g = gdk_entrees();
  g->handler_set(transmettre, nullptr, nullptr);
  en_attente = nullptr;
  // What the toolkit already queued came after the held ones: it goes behind them.
  std::vector<void*> suivants;
  while (void* e = g->get()) suivants.push_back(e);
  for (const auto* liste : {&retenues_, &suivants})
    for (void* e : *liste) {
      g->put(e);
      g->free(e);
    }
}

}  // namespace qovi::forms
