#include "essai/ecran.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace common3::ui::essai {

namespace {

// The toolkit's own screen context keeps returning its first picture on GTK 3: ask the server itself.
struct FermerAffichage {
  void operator()(Display* d) const { XCloseDisplay(d); }
};
struct DetruireImage {
  void operator()(XImage* i) const { XDestroyImage(i); }
};

unsigned char canal(unsigned long pixel, unsigned long masque) {
  if (masque == 0) return 0;
  const unsigned long valeur = (pixel & masque) >> std::countr_zero(masque);
  const unsigned long maximum = masque >> std::countr_zero(masque);
  return static_cast<unsigned char>(valeur * 255 / maximum);
}

}  // namespace

wxImage lire_ecran(const wxRect& zone) {
  wxImage image(zone.width, zone.height, true);
  std::unique_ptr<Display, FermerAffichage> affichage(XOpenDisplay(nullptr));
  if (!affichage) throw std::runtime_error("capture impossible : pas d'affichage X");
  Display* d = affichage.get();
  const wxRect ecran(0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d)));
  const wxRect visible = zone.Intersect(ecran);
  if (visible.IsEmpty()) return image;
  std::unique_ptr<XImage, DetruireImage> x(XGetImage(d, DefaultRootWindow(d), visible.x, visible.y,
                                                     visible.width, visible.height, AllPlanes, ZPixmap));
  if (!x) throw std::runtime_error("capture impossible : l'affichage n'a rien rendu");
  for (int j = 0; j < visible.height; ++j)
    for (int i = 0; i < visible.width; ++i) {
      const unsigned long p = XGetPixel(x.get(), i, j);
      image.SetRGB(visible.x - zone.x + i, visible.y - zone.y + j, canal(p, x->red_mask),
                   canal(p, x->green_mask), canal(p, x->blue_mask));
    }
  return image;
}

void relacher_touches() {
  std::unique_ptr<Display, FermerAffichage> affichage(XOpenDisplay(nullptr));
  if (!affichage) return;
  Display* d = affichage.get();
  // The toolkit's simulator has no way to name a key by its code: xdotool lets go of it by its symbol.
  auto lacher = [](const std::string& quoi) {
    [[maybe_unused]] const int r = std::system(("xdotool " + quoi + " >/dev/null 2>&1").c_str());
  };
  char touches[32];
  XQueryKeymap(d, touches);
  for (int code = 8; code < 256; ++code) {
    if (!(touches[code / 8] & (1 << (code % 8)))) continue;
    const KeySym symbole = XkbKeycodeToKeysym(d, static_cast<KeyCode>(code), 0, 0);
    if (const char* nom = symbole == NoSymbol ? nullptr : XKeysymToString(symbole))
      lacher(std::string("keyup ") + nom);
  }
  Window racine, enfant;
  int rx, ry, x, y;
  unsigned int masque = 0;
  XQueryPointer(d, DefaultRootWindow(d), &racine, &enfant, &rx, &ry, &x, &y, &masque);
  for (int bouton = 1; bouton <= 5; ++bouton)
    if (masque & (Button1Mask << (bouton - 1))) lacher("mouseup " + std::to_string(bouton));
}

}  // namespace common3::ui::essai
