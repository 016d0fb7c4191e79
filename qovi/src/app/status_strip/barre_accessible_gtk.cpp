#include "status_strip/barre_accessible_gtk.h"

#include <dlfcn.h>
#include <wx/window.h>

namespace qovi::app {

namespace {

template <class F>
F symbole(const char* nom) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, nom));
}

struct Atk {
  void* (*accessible)(void*) = symbole<void* (*)(void*)>("gtk_widget_get_accessible");
  int (*role_nomme)(const char*) = symbole<int (*)(const char*)>("atk_role_for_name");
  void (*donner_role)(void*, int) = symbole<void (*)(void*, int)>("atk_object_set_role");
  void (*donner_nom)(void*, const char*) = symbole<void (*)(void*, const char*)>("atk_object_set_name");

  bool present() const { return accessible && role_nomme && donner_role && donner_nom; }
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

}  // namespace qovi::app
