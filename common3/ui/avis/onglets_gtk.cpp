#include "avis/onglets_gtk.h"
#include "symbole_gtk.h"

#include <wx/notebook.h>

#include <cstdint>
#include <string_view>

namespace common3::ui {

namespace {

// GTK 3 types as its ABI lays them out; everything else stays opaque.
struct Allocation {
  int x, y, width, height;
};
struct Bordure {
  std::int16_t left, right, top, bottom;
};
using GType = unsigned long;
constexpr GType G_TYPE_NONE = 1 << 2;

struct GtkOnglets {
  void* (*nth_page)(void*, int) = symbole_gtk<void* (*)(void*, int)>("gtk_notebook_get_nth_page");
  void* (*tab_label)(void*, void*) = symbole_gtk<void* (*)(void*, void*)>("gtk_notebook_get_tab_label");
  void (*allocation)(void*,
                     Allocation*) = symbole_gtk<void (*)(void*, Allocation*)>("gtk_widget_get_allocation");
  int (*mapped)(void*) = symbole_gtk<int (*)(void*)>("gtk_widget_get_mapped");
  int (*child_visible)(void*) = symbole_gtk<int (*)(void*)>("gtk_widget_get_child_visible");
  void* (*style_context)(void*) = symbole_gtk<void* (*)(void*)>("gtk_widget_get_style_context");
  const void* (*path_of)(void*) = symbole_gtk<const void* (*)(void*)>("gtk_style_context_get_path");
  void* (*path_copy)(const void*) = symbole_gtk<void* (*)(const void*)>("gtk_widget_path_copy");
  int (*path_append)(void*, GType) = symbole_gtk<int (*)(void*, GType)>("gtk_widget_path_append_type");
  void (*path_name)(void*, int, const char*) =
      symbole_gtk<void (*)(void*, int, const char*)>("gtk_widget_path_iter_set_object_name");
  void (*path_class)(void*, int, const char*) =
      symbole_gtk<void (*)(void*, int, const char*)>("gtk_widget_path_iter_add_class");
  void (*path_free)(void*) = symbole_gtk<void (*)(void*)>("gtk_widget_path_free");
  void* (*context_new)() = symbole_gtk<void* (*)()>("gtk_style_context_new");
  void (*set_path)(void*, void*) = symbole_gtk<void (*)(void*, void*)>("gtk_style_context_set_path");
  void (*set_parent)(void*, void*) = symbole_gtk<void (*)(void*, void*)>("gtk_style_context_set_parent");
  int (*state)(void*) = symbole_gtk<int (*)(void*)>("gtk_style_context_get_state");
  void (*padding)(void*, int,
                  Bordure*) = symbole_gtk<void (*)(void*, int, Bordure*)>("gtk_style_context_get_padding");
  void (*border)(void*, int,
                 Bordure*) = symbole_gtk<void (*)(void*, int, Bordure*)>("gtk_style_context_get_border");
  void (*unref)(void*) = symbole_gtk<void (*)(void*)>("g_object_unref");
  void (*preferred_width)(void*, int*,
                          int*) = symbole_gtk<void (*)(void*, int*, int*)>("gtk_widget_get_preferred_width");
  int (*scrollable)(void*) = symbole_gtk<int (*)(void*)>("gtk_notebook_get_scrollable");
  void (*set_scrollable)(void*, int) = symbole_gtk<void (*)(void*, int)>("gtk_notebook_set_scrollable");

  bool present() const {
    return nth_page && tab_label && allocation && mapped && child_visible && style_context && path_of &&
           path_copy && path_append && path_name && path_class && path_free && context_new && set_path &&
           set_parent && state && padding && border && unref && preferred_width && scrollable &&
           set_scrollable;
  }
};

const GtkOnglets* gtk_onglets() {
  static const GtkOnglets fonctions;
  return fonctions.present() ? &fonctions : nullptr;
}

// The padding and border of a tab of the top row, as the theme gives them: the tab label fills the
// rest of the tab.
Bordure tour_onglet(const GtkOnglets& g, void* notebook) {
  void* contexte_nb = g.style_context(notebook);
  void* chemin = g.path_copy(g.path_of(contexte_nb));
  for (const char* noeud : {"header", "tabs", "tab"}) {
    const int pos = g.path_append(chemin, G_TYPE_NONE);
    g.path_name(chemin, pos, noeud);
    if (noeud == std::string_view("header")) g.path_class(chemin, pos, "top");
  }
  void* contexte = g.context_new();
  g.set_path(contexte, chemin);
  g.set_parent(contexte, contexte_nb);
  Bordure padding{}, bord{};
  g.padding(contexte, g.state(contexte), &padding);
  g.border(contexte, g.state(contexte), &bord);
  g.unref(contexte);
  g.path_free(chemin);
  return {static_cast<std::int16_t>(padding.left + bord.left),
          static_cast<std::int16_t>(padding.right + bord.right),
          static_cast<std::int16_t>(padding.top + bord.top),
          static_cast<std::int16_t>(padding.bottom + bord.bottom)};
}

}  // namespace

std::optional<wxRect> rect_onglet_gtk(wxNotebook* nb, int i) {
  const GtkOnglets* g = gtk_onglets();
  void* notebook = nb->GetHandle();
  if (g == nullptr || notebook == nullptr || i < 0 || i >= static_cast<int>(nb->GetPageCount()))
    return std::nullopt;
  void* page = g->nth_page(notebook, i);
  void* label = page != nullptr ? g->tab_label(notebook, page) : nullptr;
  if (label == nullptr || !g->mapped(label) || !g->child_visible(label)) return std::nullopt;
  Allocation a{}, n{};
  g->allocation(label, &a);
  g->allocation(notebook, &n);
  const Bordure tour = tour_onglet(*g, notebook);
  return wxRect(a.x - n.x - tour.left, a.y - n.y - tour.top, a.width + tour.left + tour.right,
                a.height + tour.top + tour.bottom);
}

std::optional<int> largeur_onglets_gtk(wxNotebook* nb) {
  const GtkOnglets* g = gtk_onglets();
  void* notebook = nb->GetHandle();
  if (g == nullptr || notebook == nullptr) return std::nullopt;
  // Without scroll arrows GTK asks for the whole row, margins and header included.
  const int defilant = g->scrollable(notebook);
  if (defilant) g->set_scrollable(notebook, 0);
  int mini = 0, naturelle = 0;
  g->preferred_width(notebook, &mini, &naturelle);
  if (defilant) g->set_scrollable(notebook, 1);
  return mini;
}

}  // namespace common3::ui
