#include "systeme/touches_serveur.h"
#include "symbole_gtk.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace common3::ui {

namespace {

// GDK's filter return values, as its ABI numbers them.
constexpr int CONTINUER = 0;  // GDK_FILTER_CONTINUE
constexpr int RETIRER = 2;    // GDK_FILTER_REMOVE
using Filtre = int (*)(void* xevenement, void* evenement, void* donnees);

struct Gdk {
  void* (*affichage)() = symbole_gtk<void* (*)()>("gdk_display_get_default");
  unsigned long (*type_x11)() = symbole_gtk<unsigned long (*)()>("gdk_x11_display_get_type");
  int (*est_de_type)(void*, unsigned long) =
      symbole_gtk<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
  Display* (*xaffichage)(void*) = symbole_gtk<Display* (*)(void*)>("gdk_x11_display_get_xdisplay");
  void (*ajouter_filtre)(void*, Filtre,
                         void*) = symbole_gtk<void (*)(void*, Filtre, void*)>("gdk_window_add_filter");
  void (*piege)(void*) = symbole_gtk<void (*)(void*)>("gdk_x11_display_error_trap_push");
  int (*fin_piege)(void*) = symbole_gtk<int (*)(void*)>("gdk_x11_display_error_trap_pop");

  bool present() const {
    return affichage && type_x11 && est_de_type && xaffichage && ajouter_filtre && piege && fin_piege;
  }
};

struct Suivi {
  Display* x = nullptr;
  int extension = -1;
  std::set<int> tenues;  // key codes
};

Suivi& suivi() {
  static Suivi s;
  return s;
}

int filtrer(void* xevenement, void*, void*) {
  auto* e = static_cast<XEvent*>(xevenement);
  Suivi& s = suivi();
  if (e->type != GenericEvent || e->xcookie.extension != s.extension) return CONTINUER;
  const int genre = e->xcookie.evtype;
  if (genre != XI_RawKeyPress && genre != XI_RawKeyRelease) return CONTINUER;
  // The toolkit fetches an extension event's data before its filters; fetched here when it has not.
  const bool a_liberer = e->xcookie.data == nullptr && XGetEventData(s.x, &e->xcookie);
  if (const auto* brut = static_cast<const XIRawEvent*>(e->xcookie.data)) {
    if (genre == XI_RawKeyPress)
      s.tenues.insert(brut->detail);
    else
      s.tenues.erase(brut->detail);
  }
  if (a_liberer) XFreeEventData(s.x, &e->xcookie);
  return RETIRER;  // ours: the toolkit selects no raw events
}

// The keys held when the following starts.
void noter_tenues(Suivi& s) {
  std::array<char, 32> carte{};
  XQueryKeymap(s.x, carte.data());
  for (int code = 0; code < 256; ++code)
    if (carte[code / 8] & (1 << (code % 8))) s.tenues.insert(code);
}

bool commencer() {
  static const Gdk gdk;
  if (!gdk.present()) return false;
  void* affichage = gdk.affichage();
  if (affichage == nullptr || !gdk.est_de_type(affichage, gdk.type_x11())) return false;
  Suivi& s = suivi();
  s.x = gdk.xaffichage(affichage);
  int evenement = 0, erreur = 0;
  if (!XQueryExtension(s.x, "XInputExtension", &s.extension, &evenement, &erreur)) return false;
  std::array<unsigned char, XIMaskLen(XI_LASTEVENT)> masque{};
  XISetMask(masque.data(), XI_RawKeyPress);
  XISetMask(masque.data(), XI_RawKeyRelease);
  XIEventMask choix{XIAllMasterDevices, static_cast<int>(masque.size()), masque.data()};
  gdk.piege(affichage);
  XISelectEvents(s.x, DefaultRootWindow(s.x), &choix, 1);
  XSync(s.x, False);
  if (gdk.fin_piege(affichage) != 0) return false;
  noter_tenues(s);
  gdk.ajouter_filtre(nullptr, filtrer, nullptr);
  return true;
}

bool suivies() {
  static const bool ok = commencer();
  return ok;
}

std::vector<KeySym> symboles(wxKeyCode touche) {
  switch (touche) {
    case WXK_ALT:
      return {XK_Alt_L, XK_Alt_R, XK_Meta_L, XK_Meta_R};
    case WXK_CONTROL:
      return {XK_Control_L, XK_Control_R};
    case WXK_SHIFT:
      return {XK_Shift_L, XK_Shift_R};
    default:
      break;
  }
  if (touche >= WXK_F1 && touche <= WXK_F24) return {static_cast<KeySym>(XK_F1 + (touche - WXK_F1))};
  if (touche >= 'A' && touche <= 'Z') return {static_cast<KeySym>(XK_a + (touche - 'A'))};
  return {};
}

}  // namespace

bool suivre_les_touches() { return suivies(); }

std::optional<bool> touche_tenue(wxKeyCode touche) {
  if (!suivies()) return std::nullopt;
  const Suivi& s = suivi();
  const std::vector<KeySym> cherches = symboles(touche);
  return std::any_of(s.tenues.begin(), s.tenues.end(), [&](int code) {
    const KeySym k = XkbKeycodeToKeysym(s.x, static_cast<KeyCode>(code), 0, 0);
    return std::find(cherches.begin(), cherches.end(), k) != cherches.end();
  });
}

}  // namespace common3::ui
