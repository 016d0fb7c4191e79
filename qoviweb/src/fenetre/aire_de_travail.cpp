#include "aire_de_travail.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <memory>

namespace qw::fenetre {

namespace {

wxRect aire_de(const wxTopLevelWindow& fenetre) {
  const int ecran = wxDisplay::GetFromWindow(fenetre.GetParent() ? fenetre.GetParent() : &fenetre);
  return wxDisplay(ecran == wxNOT_FOUND ? 0u : static_cast<unsigned>(ecran)).GetClientArea();
}

void placer(wxTopLevelWindow& fenetre) {
  const wxRect aire = aire_de(fenetre);
  // The toolkit may place a frame off by its decorations under some window managers: that much room is
  // kept at the right and bottom edges.
  const wxSize decor = fenetre.GetSize() - fenetre.GetClientSize();
  wxRect r = fenetre.GetRect();
  r.width = std::min(r.width, aire.width - decor.x);
  r.height = std::min(r.height, aire.height - decor.y);
  r = r.CentreIn(fenetre.GetParent() ? fenetre.GetParent()->GetScreenRect() : aire);
  r.x = std::clamp(r.x, aire.x, aire.GetRight() + 1 - r.width - decor.x);
  r.y = std::clamp(r.y, aire.y, aire.GetBottom() + 1 - r.height - decor.y);
  fenetre.SetSize(r);
}

}  // namespace

void dans_l_aire_de_travail(wxTopLevelWindow& fenetre) {
  // wxGTK maps a new window at its natural size and gives it its own size only after: the window manager
  // places the small window (under the pointer) and the whole one then runs past the screen's edge. The
  // window is placed again once it has its size.
  const wxRect aire = aire_de(fenetre);
  const wxSize voulue(std::min(fenetre.GetSize().x, aire.width), std::min(fenetre.GetSize().y, aire.height));
  // 0: not yet shown smaller, 1: shown smaller, 2: placed.
  auto etape = std::make_shared<int>(0);
  fenetre.Bind(wxEVT_SIZE, [&fenetre, voulue, etape](wxSizeEvent& evt) {
    evt.Skip();
    const bool entiere = evt.GetSize().x >= voulue.x && evt.GetSize().y >= voulue.y;
    if (*etape == 0 && !entiere && fenetre.IsShownOnScreen()) *etape = 1;
    if (*etape != 1 || !entiere) return;
    *etape = 2;
    fenetre.CallAfter([&fenetre] { placer(fenetre); });
  });
}

}  // namespace qw::fenetre
