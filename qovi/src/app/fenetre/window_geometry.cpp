#include "fenetre/window_geometry.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <map>

#include "symbole_gtk.h"

namespace qovi::app {

namespace {

// Normal rectangles of the followed windows, forgotten when a window is destroyed.
std::map<const wxWindow*, wxRect>& rects_normaux() {
  static std::map<const wxWindow*, wxRect> rects;
  return rects;
}

void noter(wxTopLevelWindow& fenetre) {
  if (!fenetre.IsMaximized() && !fenetre.IsIconized() && !fenetre.IsFullScreen())
    rects_normaux()[&fenetre] = rect_a_l_ecran(fenetre);
}

// The work area that holds the largest part of `r`.
const wxRect& zone_la_plus_couverte(const wxRect& r, const std::vector<Ecran>& ecrans) {
  const auto aire = [&r](const Ecran& e) {
    const wxRect commun = r.Intersect(e.zone);
    return commun.IsEmpty() ? 0LL : static_cast<long long>(commun.width) * commun.height;
  };
  return std::max_element(ecrans.begin(), ecrans.end(),
                          [&](const Ecran& a, const Ecran& b) { return aire(a) < aire(b); })
      ->zone;
}

// `r` cut to `zone` and moved inside it, so that no edge (the status bar at the bottom) is left off screen.
wxRect dans_zone(wxRect r, const wxRect& zone) {
  r.width = std::min(r.width, zone.width);
  r.height = std::min(r.height, zone.height);
  r.x = std::clamp(r.x, zone.x, zone.x + zone.width - r.width);
  r.y = std::clamp(r.y, zone.y, zone.y + zone.height - r.height);
  return r;
}

}  // namespace

std::vector<Ecran> ecrans_presents() {
  std::vector<Ecran> ecrans;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
    const wxDisplay d(i);
    ecrans.push_back({d.GetClientArea(), d.GetGeometry(), d.IsPrimary()});
  }
  return ecrans;
}

wxSize taille_max(const std::vector<Ecran>& ecrans) {
  wxRect boite;
  for (const auto& e : ecrans) boite = boite.IsEmpty() ? e.total : boite.Union(e.total);
  return boite.GetSize();
}

void suivre_placement(wxTopLevelWindow& fenetre) {
  noter(fenetre);
  wxTopLevelWindow* f = &fenetre;
  // Read once the event is over: the window manager may report the maximised state after the new size.
  const auto plus_tard = [f](wxEvent& e) {
    e.Skip();
    f->CallAfter([f] { noter(*f); });
  };
  fenetre.Bind(wxEVT_SIZE, plus_tard);
  fenetre.Bind(wxEVT_MOVE, plus_tard);
  fenetre.Bind(wxEVT_DESTROY, [f](wxWindowDestroyEvent& e) {
    e.Skip();
    if (e.GetEventObject() == f) rects_normaux().erase(f);
  });
}

// wxGTK derives the place from frame extents it keeps for every window of the same kind of decoration, and
// a dialog the window manager lets go leaves them at zero (openbox clears them): the place is then the
// origin of the window's inside, and set back, it drops the window by its title bar. GTK reads this
// window's own extents.
wxRect rect_a_l_ecran(const wxTopLevelWindow& fenetre) {
  wxRect rect = fenetre.GetRect();
#ifdef __WXGTK__
  using Position = void (*)(void*, int*, int*);
  static const auto position = common3::ui::symbole_gtk<Position>("gtk_window_get_position");
  if (position && fenetre.GetHandle()) position(fenetre.GetHandle(), &rect.x, &rect.y);
#endif
  return rect;
}

wxRect rect_normal(wxTopLevelWindow& fenetre) {
  if (!fenetre.IsMaximized()) return rect_a_l_ecran(fenetre);
  const auto it = rects_normaux().find(&fenetre);
  return it == rects_normaux().end() ? rect_a_l_ecran(fenetre) : it->second;
}

wxRect rect_sur_ecran(int x, int y, int largeur, int hauteur, const std::vector<Ecran>& ecrans) {
  if (ecrans.empty()) return {x, y, largeur, hauteur};
  const wxSize maxi = taille_max(ecrans);
  largeur = std::min(largeur, maxi.x);
  hauteur = std::min(hauteur, maxi.y);
  const wxRect titre(x, y, largeur, VISIBLE_HAUTEUR);
  for (const auto& e : ecrans) {
    const wxRect commun = titre.Intersect(e.zone);
    if (commun.width >= VISIBLE_LARGEUR && commun.height >= VISIBLE_HAUTEUR) {
      const wxRect r(x, y, largeur, hauteur);
      return dans_zone(r, zone_la_plus_couverte(r, ecrans));
    }
  }
  wxRect zone = ecrans.front().zone;
  for (const auto& e : ecrans)
    if (e.principal) zone = e.zone;
  largeur = std::min(largeur, zone.width);
  hauteur = std::min(hauteur, zone.height);
  return {zone.x + (zone.width - largeur) / 2, zone.y + (zone.height - hauteur) / 2, largeur, hauteur};
}

}  // namespace qovi::app
