#include "avis/noms_accessibles_gtk.h"
#include "symbole_gtk.h"

#include <wx/notebook.h>
#include <wx/toolbar.h>
#include <wx/window.h>

#include <string_view>

namespace common3::ui {

namespace {

struct ListeAtk {  // GLib's doubly linked list, as its ABI lays it out
  void* data;
  ListeAtk* next;
  ListeAtk* prev;
};

struct Atk {
  void* (*accessible)(void*) = symbole_gtk<void* (*)(void*)>("gtk_widget_get_accessible");
  int (*role_nomme)(const char*) = symbole_gtk<int (*)(const char*)>("atk_role_for_name");
  void (*donner_role)(void*, int) = symbole_gtk<void (*)(void*, int)>("atk_object_set_role");
  void (*donner_nom)(void*, const char*) = symbole_gtk<void (*)(void*, const char*)>("atk_object_set_name");
  void* (*outil)(void*, int) = symbole_gtk<void* (*)(void*, int)>("gtk_toolbar_get_nth_item");
  void* (*enfant)(void*) = symbole_gtk<void* (*)(void*)>("gtk_bin_get_child");
  const char* (*type)(void*) = symbole_gtk<const char* (*)(void*)>("g_type_name_from_instance");
  ListeAtk* (*enfants)(void*) = symbole_gtk<ListeAtk* (*)(void*)>("gtk_container_get_children");
  void (*liberer_liste)(ListeAtk*) = symbole_gtk<void (*)(ListeAtk*)>("g_list_free");
  void* (*enfant_atk)(void*, int) = symbole_gtk<void* (*)(void*, int)>("atk_object_ref_accessible_child");
  int (*nombre_atk)(void*) = symbole_gtk<int (*)(void*)>("atk_object_get_n_accessible_children");
  void (*lacher)(void*) = symbole_gtk<void (*)(void*)>("g_object_unref");

  bool present() const {
    return accessible && role_nomme && donner_role && donner_nom && outil && enfant && type && enfants &&
           liberer_liste && enfant_atk && nombre_atk && lacher;
  }
  void nommer(void* widget, const char* nom) const {
    if (void* objet = widget ? accessible(widget) : nullptr) donner_nom(objet, nom);
  }
};

const Atk* atk() {
  static const Atk fonctions;
  return fonctions.present() ? &fonctions : nullptr;
}

}  // namespace

void annoncer_barre(wxWindow* barre, const std::string& texte) {
  const Atk* a = atk();
  if (a == nullptr || barre == nullptr || barre->GetHandle() == nullptr) return;
  void* objet = a->accessible(barre->GetHandle());
  if (objet == nullptr) return;
  // The role by its name: ATK's headers are not part of the build.
  static const int role = a->role_nomme("statusbar");
  if (role > 0) a->donner_role(objet, role);
  a->donner_nom(objet, texte.c_str());
}

void nommer_outils(wxToolBar* barre) {
  const Atk* a = atk();
  if (a == nullptr || barre == nullptr || barre->GetHandle() == nullptr) return;
  // The toolkit's tool bar sits in an event box of its own.
  void* gtk = barre->GetHandle();
  if (std::string_view(a->type(gtk)) != "GtkToolbar") gtk = a->enfant(gtk);
  if (gtk == nullptr || std::string_view(a->type(gtk)) != "GtkToolbar") return;
  for (std::size_t i = 0; i < barre->GetToolsCount(); ++i) {
    const wxToolBarToolBase* o = barre->GetToolByPos(static_cast<int>(i));
    if (o == nullptr || !o->IsButton() || o->GetShortHelp().empty()) continue;
    void* item = a->outil(gtk, static_cast<int>(i));
    if (item == nullptr) continue;
    const std::string nom = o->GetShortHelp().utf8_string();
    // The tool item and the button inside it, a screen reader may stop at either; a tool with a drop-down
    // list holds its button and its arrow in a box.
    a->nommer(item, nom.c_str());
    void* dedans = a->enfant(item);
    a->nommer(dedans, nom.c_str());
    if (dedans == nullptr || std::string_view(a->type(dedans)) != "GtkBox") continue;
    ListeAtk* boutons = a->enfants(dedans);
    for (ListeAtk* l = boutons; l != nullptr; l = l->next) a->nommer(l->data, nom.c_str());
    a->liberer_liste(boutons);
  }
}

bool libelle_parlant(const wxString& libelle) {
  if (libelle.empty()) return false;
  for (const wxUniChar c : libelle)
    if (wxIsalnum(c) || !c.IsAscii()) return wxIsalnum(c);
  return true;  // ASCII signs ("<<", "1-0") are read out by their names
}

void nommer_bouton(wxWindow* bouton) {
  const Atk* a = atk();
  // A button with a label is named by it, unless the label starts with a sign beyond ASCII ("⇄"), which a
  // screen reader reads as nothing useful.
  if (a == nullptr || bouton == nullptr || bouton->GetHandle() == nullptr ||
      libelle_parlant(bouton->GetLabel()))
    return;
  const std::string nom = bouton->GetToolTipText().utf8_string();
  if (!nom.empty()) a->nommer(bouton->GetHandle(), nom.c_str());
}

void comme_bouton(wxWindow* fenetre) {
  const Atk* a = atk();
  if (a == nullptr || fenetre == nullptr || fenetre->GetHandle() == nullptr) return;
  void* objet = a->accessible(fenetre->GetHandle());
  if (objet == nullptr) return;
  static const int role = a->role_nomme("push button");
  if (role > 0) a->donner_role(objet, role);
  const std::string nom = fenetre->GetToolTipText().utf8_string();
  if (!nom.empty()) a->donner_nom(objet, nom.c_str());
}

void nommer_onglet(wxNotebook* nb, std::size_t page, const std::string& nom) {
  const Atk* a = atk();
  if (a == nullptr || nb == nullptr || nb->GetHandle() == nullptr || page >= nb->GetPageCount()) return;
  void* carnet = a->accessible(nb->GetHandle());
  if (carnet == nullptr || static_cast<int>(page) >= a->nombre_atk(carnet)) return;
  if (void* onglet = a->enfant_atk(carnet, static_cast<int>(page))) {
    a->donner_nom(onglet, nom.c_str());
    a->lacher(onglet);
  }
}

}  // namespace common3::ui
