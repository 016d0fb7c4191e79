#include "avis/infobulles_gtk.h"

#include <dlfcn.h>
#include <wx/gdicmn.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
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
constexpr int APRES = 1;  // G_CONNECT_AFTER
constexpr const char* CLE_PLACEE = "common3-bulle-placee";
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
  void* (*donnee)(void*, const char*) = symbole<void* (*)(void*, const char*)>("g_object_get_data");
  void (*poser_donnee)(void*, const char*,
                       void*) = symbole<void (*)(void*, const char*, void*)>("g_object_set_data");
  int (*largeur_gdk)(void*) = symbole<int (*)(void*)>("gdk_window_get_width");
  int (*hauteur_gdk)(void*) = symbole<int (*)(void*)>("gdk_window_get_height");
  void (*deplacer_gdk)(void*, int, int) = symbole<void (*)(void*, int, int)>("gdk_window_move");

  bool present() const {
    return connecter && texte && montrer_texte && fenetres && type && preferee && redimensionner &&
           fenetre_gdk && redimensionner_gdk && liberer_liste && liberer && region_vide && liberer_region &&
           forme_saisie && donnee && poser_donnee && largeur_gdk && hauteur_gdk && deplacer_gdk;
  }
};

const Gtk* gtk() {
  static const Gtk fonctions;
  return fonctions.present() ? &fonctions : nullptr;
}

// The field gets the keyboard, the caret where `ecran` (screen coordinates) lies.
void donner_le_clavier(wxTextCtrl* champ, const wxPoint& ecran) {
  if (champ->HasFocus() || !champ->IsEnabled()) return;
  champ->SetFocus();
  long colonne = 0, ligne = 0;
  if (champ->HitTest(champ->ScreenToClient(ecran), &colonne, &ligne) != wxTE_HT_UNKNOWN)
    champ->SetInsertionPoint(champ->XYToPosition(colonne, ligne));
  else
    champ->SetInsertionPointEnd();
}

// The window given to `infobulles_dans_l_ecran` whose control answered GTK's last question: its tooltip
// goes beside it. Only compared while that control lives.
wxWindow* formulaire_montre = nullptr;

// GTK puts a field's tooltip right under it, over the next field, and a click there does not reach the
// field: the tooltip goes beside the form instead, on the side the screen has room for, at the height
// of the pointer; GTK's place is kept when neither side has room.
void sur_bulle_montree(void* fenetre_bulle, void*) {
  const Gtk* g = gtk();
  void* gdk = g->fenetre_gdk(fenetre_bulle);
  if (gdk == nullptr || formulaire_montre == nullptr) return;
  const wxRect formulaire = formulaire_montre->GetScreenRect();
  const wxSize ecran = wxGetDisplaySize();
  const int l = g->largeur_gdk(gdk), h = g->hauteur_gdk(gdk);
  constexpr int ECART = 6;
  int x = formulaire.GetRight() + 1 + ECART;
  if (x + l > ecran.x) x = formulaire.GetLeft() - ECART - l;
  if (x < 0) return;
  const int y = std::clamp(wxGetMousePosition().y - h / 2, 0, std::max(ecran.y - h, 0));
  g->deplacer_gdk(gdk, x, y);
}

// The widget's own answer to GTK's question, in place of GTK's: its text put in the tooltip, then the
// tooltip window given the size of that text, so that GTK places it whole, then moved beside the form.
int sur_question(void* widget, int, int, int, void* tooltip, void* formulaire) {
  const Gtk* g = gtk();
  char* texte = g->texte(widget);
  if (texte == nullptr) return 0;  // no tooltip: GTK's own answer
  g->montrer_texte(tooltip, texte);
  g->liberer(texte);
  formulaire_montre = static_cast<wxWindow*>(formulaire);
  Liste* fenetres = g->fenetres();
  for (Liste* l = fenetres; l != nullptr; l = l->next) {
    if (std::strcmp(g->type(l->data), "GtkTooltipWindow") != 0) continue;
    Taille naturelle{};
    g->preferee(l->data, nullptr, &naturelle);
    g->redimensionner(l->data, naturelle.width, naturelle.height);
    if (void* gdk = g->fenetre_gdk(l->data)) g->redimensionner_gdk(gdk, naturelle.width, naturelle.height);
    // Where the input shape holds, clicks go through to the window under it.
    void* vide = g->region_vide();
    g->forme_saisie(l->data, vide);
    g->liberer_region(vide);
    if (g->donnee(l->data, CLE_PLACEE) == nullptr) {
      // After GTK has placed and shown it.
      g->connecter(l->data, "map", reinterpret_cast<Rappel>(&sur_bulle_montree), nullptr, nullptr, APRES);
      g->poser_donnee(l->data, CLE_PLACEE, l->data);
    }
  }
  g->liberer_liste(fenetres);
  return 1;
}

// A press that comes while GTK is still taking down the tooltip of the field the pointer left reaches the
// field, but GTK's entry does not act on it: the keyboard would stay in the other field and the text
// typed next go there. The release gives the field the keyboard.
void clic_donne_le_clavier(wxTextCtrl* champ) {
  champ->Bind(wxEVT_LEFT_UP, [champ](wxMouseEvent& evt) {
    evt.Skip();
    donner_le_clavier(champ, champ->ClientToScreen(evt.GetPosition()));
  });
}

void brancher(const Gtk& g, wxWindow* fenetre, wxWindow* formulaire) {
  if (auto* champ = dynamic_cast<wxTextCtrl*>(fenetre)) clic_donne_le_clavier(champ);
  if (void* widget = fenetre->GetHandle())
    g.connecter(widget, "query-tooltip", reinterpret_cast<Rappel>(&sur_question), formulaire, nullptr, 0);
  for (wxWindow* enfant : fenetre->GetChildren()) brancher(g, enfant, formulaire);
}

}  // namespace

void infobulles_dans_l_ecran(wxWindow* fenetre) {
  const Gtk* g = gtk();
  if (g == nullptr || fenetre == nullptr) return;
  brancher(*g, fenetre, fenetre);
  fenetre->Bind(wxEVT_DESTROY, [fenetre](wxWindowDestroyEvent& evt) {
    if (evt.GetEventObject() == fenetre && formulaire_montre == fenetre) formulaire_montre = nullptr;
    evt.Skip();
  });
}

}  // namespace common3::ui
