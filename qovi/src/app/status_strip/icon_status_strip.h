// A status bar whose fields may carry a small control at their left (an icon, or a button a derived bar
// puts there) with the field's text shifted to the right of it, and progress gauges filling a field.
#pragma once

#include <wx/bitmap.h>
#include <wx/gauge.h>
#include <wx/statusbr.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qovi::app {

class IconStatusStrip : public wxStatusBar {
 public:
  // Six blanks: what a derived bar puts in front of a text to measure the room an icon takes.
  static constexpr const char* ICON_PAD = "      ";

  IconStatusStrip(wxWindow* parent, const std::vector<int>& widths, long style = wxSTB_DEFAULT_STYLE);

  // The icon is shown only for a valid bitmap.
  void set_icon(int field, const wxBitmap& bmp);
  wxGauge* add_gauge(int field);
  void set_text(int field, const std::string& text);
  virtual void _place();
  // Fields only grow: a text wider than its field widens it to the text's width plus 20 pixels, plus the
  // size grip's room in the last field.
  void _ajuster(int champ, const std::string& texte);

  std::map<int, wxWindow*> icons;
  std::map<int, wxGauge*> gauges;

 protected:
  // Every change of a field's text, pushed or set: the bar's accessible name follows it.
  void DoUpdateStatusText(int number) override;
  void _on_size(wxSizeEvent& evt);
  // The current widths: those given at construction until a field has grown.
  std::vector<int> largeurs() const { return _largeurs.value_or(widths_); }

 private:
  std::vector<int> widths_;
  std::optional<std::vector<int>> _largeurs;
};

}  // namespace qovi::app
