#include "avis/infobulles_gtk.h"

#include <dlfcn.h>
#include <wx/window.h>

#include <cstring>

namespace common3::ui {

namespace {

// GTK and GLib types as their ABI lays them out; everything else stays opaque.
struct Taille {
  int width, height;
};
struct Liste {
  void* data;
  Liste* next;
  Liste* prev;
};
using Rappel = void (*)();
using Question = int (*)(void* widget, int x, int y, int clavier, void* tooltip, void* donnees);

template <class F>
F symbole(const char* nom) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, nom));
}

struct Gtk {
  unsigned long (*connecter)(void*, const char*, Rappel, void*, void*, int) =
      symbole<unsigned long (*)(void*, const char*, Rappel, void*, void*, int)>("g_signal_connect_data");
  char* (*texte)(void*) = symbole<char* (*)(void*)>("gtk_widget_get_tooltip_text");
  void (*montrer_texte)(void*, const char*) = symbole<void (*)(void*, const char*)>("gtk_tooltip_set_text");
  Liste* (*fenetres)() = symbole<Liste* (*)()>("gtk_window_list_toplevels");
  const char* (*type)(void*) = symbole<const char* (*)(void*)>("g_type_name_from_instance");
  void (*preferee)(void*, Taille*,
                   Taille*) = symbole<void (*)(void*, Taille*, Taille*)>("gtk_widget_get_preferred_size");
  void (*redimensionner)(void*, int, int) = symbole<void (*)(void*, int, int)>("gtk_window_resize");
  void* (*fenetre_gdk)(void*) = symbole<void* (*)(void*)>("gtk_widget_get_window");
  void (*redimensionner_gdk)(void*, int, int) = symbole<void (*)(void*, int, int)>("gdk_window_resize");
  void (*liberer_liste)(Liste*) = symbole<void (*)(Liste*)>("g_list_free");
  void (*liberer)(void*) = symbole<void (*)(void*)>("g_free");
  void* (*region_vide)() = symbole<void* (*)()>("cairo_region_create");
  void (*liberer_region)(void*) = symbole<void (*)(void*)>("cairo_region_destroy");
  void (*forme_saisie)(void*,
                       void*) = symbole<void (*)(void*, void*)>("gtk_widget_input_shape_combine_region");

  bool present() const {
    return connecter && texte && montrer_texte && fenetres && type && preferee && redimensionner &&
           fenetre_gdk && redimensionner_gdk && liberer_liste && liberer && region_vide && liberer_region &&
           forme_saisie;
  }
};

const Gtk* gtk() {
  static const Gtk fonctions;
  return fonctions.present() ? &fonctions : nullptr;
}

// The widget's own answer to GTK's question, in place of GTK's: its text put in the tooltip, then the
// tooltip window given the size of that text, so that GTK places it whole, and no input of its own.
int sur_question(void* widget, int, int, int, void* tooltip, void*) {
  const Gtk* g = gtk();
  char* texte = g->texte(widget);
  if (texte == nullptr) return 0;  // no tooltip: GTK's own answer
  g->montrer_texte(tooltip, texte);
  g->liberer(texte);
  Liste* fenetres = g->fenetres();
  for (Liste* l = fenetres; l != nullptr; l = l->next) {
    if (std::strcmp(g->type(l->data), "GtkTooltipWindow") != 0) continue;
    Taille naturelle{};
    g->preferee(l->data, nullptr, &naturelle);
    g->redimensionner(l->data, naturelle.width, naturelle.height);
    if (void* gdk = g->fenetre_gdk(l->data)) g->redimensionner_gdk(gdk, naturelle.width, naturelle.height);
    // Clicks go through to the window under it: a click on the field the tooltip covers reaches the field
    // (which then has the keyboard), and hides the tooltip as any click in the window does.
    void* vide = g->region_vide();
    g->forme_saisie(l->data, vide);
    g->liberer_region(vide);
  }
  g->liberer_liste(fenetres);
  return 1;
}

}  // namespace

void infobulles_dans_l_ecran(wxWindow* fenetre) {
  const Gtk* g = gtk();
  if (g == nullptr || fenetre == nullptr) return;
  if (void* widget = fenetre->GetHandle())
    g->connecter(widget, "query-tooltip", reinterpret_cast<Rappel>(&sur_question), nullptr, nullptr, 0);
  for (wxWindow* enfant : fenetre->GetChildren()) infobulles_dans_l_ecran(enfant);
}

}  // namespace common3::ui
