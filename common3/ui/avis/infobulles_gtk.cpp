#include "avis/infobulles_gtk.h"
#include "symbole_gtk.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/gdicmn.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>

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
constexpr int APRES = 1;                // G_CONNECT_AFTER
constexpr int FENETRE_SURGISSANTE = 1;  // GTK_WINDOW_POPUP
constexpr int INDICE_LISTE = 12;        // GDK_WINDOW_TYPE_HINT_COMBO
constexpr const char* CLE_PLACEE = "common3-bulle-placee";
constexpr const char* CLE_BRANCHE = "common3-bulle-branchee";
constexpr const char* CLE_LISTE = "common3-liste-placee";
constexpr int ECART = 6;  // between the form and what is put beside it
using Question = int (*)(void* widget, int x, int y, int clavier, void* tooltip, void* donnees);
using Parcours = void (*)(void* widget, void* donnees);
using Crochet = int (*)(void* indice, unsigned n, const void* valeurs, void* donnees);

struct Gtk {
  unsigned long (*connecter)(void*, const char*, Rappel, void*, void*, int) =
      symbole_gtk<unsigned long (*)(void*, const char*, Rappel, void*, void*, int)>("g_signal_connect_data");
  char* (*texte)(void*) = symbole_gtk<char* (*)(void*)>("gtk_widget_get_tooltip_text");
  void (*montrer_texte)(void*,
                        const char*) = symbole_gtk<void (*)(void*, const char*)>("gtk_tooltip_set_text");
  Liste* (*fenetres)() = symbole_gtk<Liste* (*)()>("gtk_window_list_toplevels");
  const char* (*type)(void*) = symbole_gtk<const char* (*)(void*)>("g_type_name_from_instance");
  void (*preferee)(void*, Taille*,
                   Taille*) = symbole_gtk<void (*)(void*, Taille*, Taille*)>("gtk_widget_get_preferred_size");
  void (*redimensionner)(void*, int, int) = symbole_gtk<void (*)(void*, int, int)>("gtk_window_resize");
  void* (*fenetre_gdk)(void*) = symbole_gtk<void* (*)(void*)>("gtk_widget_get_window");
  void (*redimensionner_gdk)(void*, int, int) = symbole_gtk<void (*)(void*, int, int)>("gdk_window_resize");
  void (*liberer_liste)(Liste*) = symbole_gtk<void (*)(Liste*)>("g_list_free");
  void (*liberer)(void*) = symbole_gtk<void (*)(void*)>("g_free");
  void* (*region_vide)() = symbole_gtk<void* (*)()>("cairo_region_create");
  void (*liberer_region)(void*) = symbole_gtk<void (*)(void*)>("cairo_region_destroy");
  void (*forme_saisie)(void*,
                       void*) = symbole_gtk<void (*)(void*, void*)>("gtk_widget_input_shape_combine_region");
  void* (*donnee)(void*, const char*) = symbole_gtk<void* (*)(void*, const char*)>("g_object_get_data");
  void (*poser_donnee)(void*, const char*,
                       void*) = symbole_gtk<void (*)(void*, const char*, void*)>("g_object_set_data");
  int (*largeur_gdk)(void*) = symbole_gtk<int (*)(void*)>("gdk_window_get_width");
  int (*hauteur_gdk)(void*) = symbole_gtk<int (*)(void*)>("gdk_window_get_height");
  void (*deplacer_gdk)(void*, int, int) = symbole_gtk<void (*)(void*, int, int)>("gdk_window_move");
  void (*pour_tous)(void*, Parcours,
                    void*) = symbole_gtk<void (*)(void*, Parcours, void*)>("gtk_container_forall");
  unsigned long (*type_conteneur)() = symbole_gtk<unsigned long (*)()>("gtk_container_get_type");
  unsigned long (*type_widget)() = symbole_gtk<unsigned long (*)()>("gtk_widget_get_type");
  unsigned long (*type_fenetre)() = symbole_gtk<unsigned long (*)()>("gtk_window_get_type");
  int (*est_de_type)(void*, unsigned long) =
      symbole_gtk<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
  int (*genre_fenetre)(void*) = symbole_gtk<int (*)(void*)>("gtk_window_get_window_type");
  int (*indice_fenetre)(void*) = symbole_gtk<int (*)(void*)>("gtk_window_get_type_hint");
  int (*montree)(void*) = symbole_gtk<int (*)(void*)>("gtk_widget_get_mapped");
  void (*origine_gdk)(void*, int*, int*) = symbole_gtk<void (*)(void*, int*, int*)>("gdk_window_get_origin");
  unsigned (*signal)(const char*, unsigned long) =
      symbole_gtk<unsigned (*)(const char*, unsigned long)>("g_signal_lookup");
  unsigned long (*crochet)(unsigned, unsigned, Crochet, void*, void*) =
      symbole_gtk<unsigned long (*)(unsigned, unsigned, Crochet, void*, void*)>("g_signal_add_emission_hook");
  void* (*objet_de)(const void*) = symbole_gtk<void* (*)(const void*)>("g_value_peek_pointer");

  bool present() const {
    return connecter && texte && montrer_texte && fenetres && type && preferee && redimensionner &&
           fenetre_gdk && redimensionner_gdk && liberer_liste && liberer && region_vide && liberer_region &&
           forme_saisie && donnee && poser_donnee && largeur_gdk && hauteur_gdk && deplacer_gdk &&
           pour_tous && type_conteneur && type_widget && type_fenetre && est_de_type && genre_fenetre &&
           indice_fenetre && montree && origine_gdk && signal && crochet && objet_de;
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

// A field typed into with a drop-down (the combo box's text): the keyboard, the caret at the end.
void donner_le_clavier(wxComboBox* champ) {
  if (champ->HasFocus() || !champ->IsEnabled()) return;
  champ->SetFocus();
  champ->SetInsertionPointEnd();
}

// The forms given to `infobulles_dans_l_ecran`, while they live.
std::set<wxWindow*>& formulaires() {
  static std::set<wxWindow*> vivants;
  return vivants;
}

// The text field shown at `ecran` under `w`: mapped by GTK, since the toolkit counts a notebook's other
// pages as shown.
wxWindow* champ_sous(wxWindow* w, const wxPoint& ecran) {
  if (w->GetHandle() == nullptr || !gtk()->montree(w->GetHandle()) || !w->GetScreenRect().Contains(ecran))
    return nullptr;
  if (dynamic_cast<wxTextCtrl*>(w) || dynamic_cast<wxComboBox*>(w)) return w;
  for (wxWindow* enfant : w->GetChildren())
    if (wxWindow* champ = enfant->IsTopLevel() ? nullptr : champ_sous(enfant, ecran)) return champ;
  return nullptr;
}

// The field of a form under the pointer at `ecran`, given the keyboard.
void clavier_au_champ_sous(const wxPoint& ecran) {
  for (wxWindow* formulaire : formulaires()) {
    wxWindow* w = champ_sous(formulaire, ecran);
    if (auto* texte = dynamic_cast<wxTextCtrl*>(w)) return donner_le_clavier(texte, ecran);
    if (auto* choix = dynamic_cast<wxComboBox*>(w)) return donner_le_clavier(choix);
  }
}

// The window given to `infobulles_dans_l_ecran` whose control answered GTK's last question: its tooltip
// goes beside it. Only compared while that control lives.
wxWindow* formulaire_montre = nullptr;

// Where a popup of `largeur` x `hauteur` goes beside `formulaire`: right of it when the screen has room, else
// left of it, at `y` kept on the screen; none when neither side has room.
std::optional<wxPoint> a_cote_du_formulaire(const wxRect& formulaire, int largeur, int hauteur, int y) {
  const wxSize ecran = wxGetDisplaySize();
  int x = formulaire.GetRight() + 1 + ECART;
  if (x + largeur > ecran.x) x = formulaire.GetLeft() - ECART - largeur;
  if (x < 0) return std::nullopt;
  return wxPoint(x, std::clamp(y, 0, std::max(ecran.y - hauteur, 0)));
}

// GTK puts a field's tooltip right under it, over the next field, and a click there does not reach the
// field: the tooltip goes beside the form instead, on the side the screen has room for, at the height
// of the pointer; GTK's place is kept when neither side has room.
void sur_bulle_montree(void* fenetre_bulle, void*) {
  const Gtk* g = gtk();
  void* gdk = g->fenetre_gdk(fenetre_bulle);
  if (gdk == nullptr || formulaire_montre == nullptr) return;
  const int h = g->hauteur_gdk(gdk);
  const auto place = a_cote_du_formulaire(formulaire_montre->GetScreenRect(), g->largeur_gdk(gdk), h,
                                          wxGetMousePosition().y - h / 2);
  if (place) g->deplacer_gdk(gdk, place->x, place->y);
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

// The form given to `infobulles_dans_l_ecran` that holds `w`.
wxWindow* formulaire_de(wxWindow* w) {
  for (; w != nullptr; w = w->GetParent())
    if (formulaires().contains(w)) return w;
  return nullptr;
}

bool est_liste(const Gtk& g, void* w) {
  return g.est_de_type(w, g.type_fenetre()) && g.genre_fenetre(w) == FENETRE_SURGISSANTE &&
         g.indice_fenetre(w) == INDICE_LISTE;
}

// GTK opens a completion list right under its field, over the next one: the list of a form's field goes
// beside the form, at the field's height, as the tooltips do; GTK's place is kept when neither side has
// room. GTK places the list again as the text changes, hence each move is followed.
int sur_liste_deplacee(void* fenetre_liste, void*, void*) {
  const Gtk* g = gtk();
  void* gdk = g->fenetre_gdk(fenetre_liste);
  wxWindow* champ = wxWindow::FindFocus();
  wxWindow* formulaire = formulaire_de(champ);
  if (gdk == nullptr || formulaire == nullptr) return 0;
  const auto place = a_cote_du_formulaire(formulaire->GetScreenRect(), g->largeur_gdk(gdk),
                                          g->hauteur_gdk(gdk), champ->GetScreenRect().y);
  if (!place) return 0;
  int ox = 0, oy = 0;
  g->origine_gdk(gdk, &ox, &oy);
  if (ox != place->x || oy != place->y) g->deplacer_gdk(gdk, place->x, place->y);
  return 0;
}

// The completion lists made so far (GTK makes one with each field that completes).
void placer_les_listes(const Gtk& g) {
  Liste* fenetres = g.fenetres();
  for (Liste* l = fenetres; l != nullptr; l = l->next) {
    if (!est_liste(g, l->data) || g.donnee(l->data, CLE_LISTE) != nullptr) continue;
    g.poser_donnee(l->data, CLE_LISTE, l->data);
    for (const char* signal : {"map", "configure-event"})
      g.connecter(l->data, signal, reinterpret_cast<Rappel>(&sur_liste_deplacee), nullptr, nullptr, APRES);
  }
  g.liberer_liste(fenetres);
}

// The same for the text part of a combo box, a GTK entry inside it that the toolkit sends no mouse event.
int sur_relache(void*, void*, void* champ) {
  auto* choix = static_cast<wxComboBox*>(champ);
  choix->CallAfter([choix] { donner_le_clavier(choix); });
  return 0;
}

// A completion list (GTK's entry completion) closes on a press outside it and keeps that press: the field
// under the pointer would stay without the keyboard, and what is typed next would go into the field the
// list belongs to. The press on any shown list is looked at before the list's own handler.
int sur_pression(void*, unsigned, const void* valeurs, void*) {
  const Gtk* g = gtk();
  void* w = g->objet_de(valeurs);
  if (w == nullptr || !est_liste(*g, w) || !g->montree(w)) return 1;
  void* gdk = g->fenetre_gdk(w);
  if (gdk == nullptr) return 1;
  int x = 0, y = 0;
  g->origine_gdk(gdk, &x, &y);
  const wxPoint pointeur = wxGetMousePosition();
  if (wxRect(x, y, g->largeur_gdk(gdk), g->hauteur_gdk(gdk)).Contains(pointeur)) return 1;
  // Once the list has closed and let the pointer go.
  if (!formulaires().empty()) wxTheApp->CallAfter([pointeur] { clavier_au_champ_sous(pointeur); });
  return 1;  // kept for the next press
}

void guetter_les_listes(const Gtk& g) {
  static const bool pose = [&g] {
    const unsigned id = g.signal("button-press-event", g.type_widget());
    return id != 0 && g.crochet(id, 0, &sur_pression, nullptr, nullptr) != 0;
  }();
  (void)pose;
}

// GTK asks the widget under the pointer for its tooltip, then its parents: a widget made of several
// (a combo box and its entry) answers through the inner one, which must be asked here too.
void brancher_widget(void* widget, void* formulaire) {
  const Gtk* g = gtk();
  if (g->donnee(widget, CLE_BRANCHE) != nullptr) return;
  g->poser_donnee(widget, CLE_BRANCHE, widget);
  g->connecter(widget, "query-tooltip", reinterpret_cast<Rappel>(&sur_question), formulaire, nullptr, 0);
  if (g->est_de_type(widget, g->type_conteneur())) g->pour_tous(widget, &brancher_widget, formulaire);
}

void brancher(const Gtk& g, wxWindow* fenetre, wxWindow* formulaire) {
  if (auto* champ = dynamic_cast<wxTextCtrl*>(fenetre)) clic_donne_le_clavier(champ);
  if (void* widget = fenetre->GetHandle()) {
    if (auto* choix = dynamic_cast<wxComboBox*>(fenetre))
      g.pour_tous(
          widget,
          [](void* enfant, void* c) {
            const Gtk* g = gtk();
            if (std::strcmp(g->type(enfant), "GtkEntry") == 0)
              g->connecter(enfant, "button-release-event", reinterpret_cast<Rappel>(&sur_relache), c, nullptr,
                           0);
          },
          choix);
    brancher_widget(widget, formulaire);
  }
  for (wxWindow* enfant : fenetre->GetChildren()) brancher(g, enfant, formulaire);
}

}  // namespace

void infobulles_dans_l_ecran(wxWindow* fenetre) {
  const Gtk* g = gtk();
  if (g == nullptr || fenetre == nullptr) return;
  guetter_les_listes(*g);
  brancher(*g, fenetre, fenetre);
  placer_les_listes(*g);
  formulaires().insert(fenetre);
  fenetre->Bind(wxEVT_DESTROY, [fenetre](wxWindowDestroyEvent& evt) {
    if (evt.GetEventObject() == fenetre) {
      if (formulaire_montre == fenetre) formulaire_montre = nullptr;
      formulaires().erase(fenetre);
    }
    evt.Skip();
  });
}

}  // namespace common3::ui
