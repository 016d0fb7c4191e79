#include "status_strip/icon_status_strip.h"

#include <wx/log.h>
#include <wx/statbmp.h>

#include <algorithm>
#include <cmath>

#include "possession.h"
#include "status_strip/barre_accessible_gtk.h"
#include "texte_ui.h"

namespace qovi::app {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

IconStatusStrip::IconStatusStrip(wxWindow* parent, const std::vector<int>& widths, long style)
    : wxStatusBar(parent, wxID_ANY, style), widths_(widths) {
  {
    wxLogNull silence;
    SetFieldsCount(static_cast<int>(widths.size()), widths.data());
  }
  Bind(wxEVT_SIZE, &IconStatusStrip::_on_size, this);
  annoncer_barre(this, "");
}

void IconStatusStrip::set_icon(int field, const wxBitmap& bmp) {
  auto* icone = dynamic_cast<wxStaticBitmap*>(icons[field]);
  if (icone == nullptr) {
    icone = cree<wxStaticBitmap>(this, wxID_ANY, bmp);
    icons[field] = icone;
  } else {
    icone->SetBitmap(bmp);
  }
  icone->Show(bmp.IsOk());
  _place();
}

wxGauge* IconStatusStrip::add_gauge(int field) {
  auto* jauge =
      cree<wxGauge>(this, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH);
  gauges[field] = jauge;
  _place();
  return jauge;
}

void IconStatusStrip::set_text(int field, const std::string& text) {
  std::string prefixe;
  if (const auto i = icons.find(field); i != icons.end() && i->second->IsShown()) {
    const int blanc = std::max(1, GetTextExtent(wx(" ")).GetWidth());
    prefixe.assign(static_cast<std::size_t>(i->second->GetBestSize().GetWidth() / blanc + 2), ' ');
  }
  SetStatusText(wx(prefixe + text), field);
}

void IconStatusStrip::_place() {
  if (GetClientSize().GetWidth() <= 0) return;
  wxLogNull silence;
  for (const auto& [field, controle] : icons) {
    wxRect r;
    GetFieldRect(field, r);
    const wxSize s = controle->GetBestSize();
    const int y = r.y + static_cast<int>(std::floor((r.height - s.GetHeight()) / 2.0));
    controle->Move(r.x + 2, y);
  }
  for (const auto& [field, jauge] : gauges) {
    wxRect r;
    GetFieldRect(field, r);
    jauge->SetSize(r.x + 2, r.y + 2, r.width - 4, r.height - 4);
  }
}

void IconStatusStrip::_ajuster(int champ, const std::string& texte) {
  std::vector<int> l = largeurs();
  int& largeur = l.at(static_cast<std::size_t>(champ));
  if (largeur == -1) return;
  // GTK writes no text over the size grip, a square as high as the bar at the end of the last field.
  const bool grip = HasFlag(wxSTB_SIZEGRIP) && champ + 1 == static_cast<int>(l.size());
  const int pris = grip ? GetClientSize().GetHeight() : 0;
  const int voulue = GetTextExtent(wx(texte)).GetWidth() + 20 + pris;
  if (voulue <= largeur) return;
  largeur = voulue;
  _largeurs = l;
  SetStatusWidths(static_cast<int>(l.size()), l.data());
  _place();
}

void IconStatusStrip::DoUpdateStatusText(int number) {
  wxStatusBar::DoUpdateStatusText(number);
  // The fields that say something, without the blanks that make room for an icon.
  std::string nom;
  for (int i = 0; i < GetFieldsCount(); ++i) {
    std::string t = utf8(GetStatusText(i));
    const auto debut = t.find_first_not_of(' ');
    if (debut == std::string::npos) continue;
    nom += (nom.empty() ? "" : " | ") + t.substr(debut);
  }
  annoncer_barre(this, nom);
}

void IconStatusStrip::_on_size(wxSizeEvent& evt) {
  _place();
  evt.Skip();
}

}  // namespace qovi::app
