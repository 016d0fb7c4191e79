// Notebook tabs: as narrow as their content, and marked (an outline of the tab row, an orange line under
// the selected tab, and optionally a window kept at the right end of the row). The marks are small plain
// windows beside the notebook, placed again after each resize or page change.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/weakref.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class wxBookCtrlEvent;
class wxIdleEvent;
class wxNotebook;
class wxSizeEvent;
class wxWindow;

namespace common3::ui {

// Outline colour, by whether the system appearance is dark.
extern const std::map<bool, wxColour> CONTOUR_ONGLETS;

// Sets the tabs' inner margin to `marge` px on each side (3 px vertically) when given. GTK has no
// minimum tab width to remove: its tabs are already as wide as their content.
void onglets_etroits(wxNotebook* nb, std::optional<int> marge = std::nullopt);

// The outline of a single row of tabs along the top of a notebook `largeur` px wide, from the tab
// rectangles and the selected tab `i`: 1 px segments in notebook coordinates, in drawing order.
std::vector<wxRect> segments_contour(const std::vector<wxRect>& rects, int i, int largeur);

class MarqueOnglets {
 public:
  // Lives as long as the notebook; the first placement comes with its first size or page change.
  explicit MarqueOnglets(wxNotebook* nb);
  ~MarqueOnglets();
  MarqueOnglets(const MarqueOnglets&) = delete;
  MarqueOnglets& operator=(const MarqueOnglets&) = delete;

  // The marker, every outline window (hidden ones too) and the right-end window: `placer` alone shows
  // and hides them.
  std::vector<wxWindow*> fenetres() const;
  // `fenetre`, a child of the notebook's parent, is kept at the right end of the tab row from now on.
  void ajouter_a_droite(wxWindow* fenetre);
  // Tab `i`'s rectangle in notebook coordinates; none when the toolkit does not give it.
  std::optional<wxRect> _rect_onglet(int i) const;
  // Places everything again, for changes that send the notebook neither a size nor a page change.
  void placer();

 private:
  void _on_size(wxSizeEvent& evt);
  void _on_idle(wxIdleEvent& evt);
  void _on_page(wxBookCtrlEvent& evt);
  void _differer();
  void _placer_a_droite(const std::optional<wxRect>& rect);

  wxWeakRef<wxNotebook> nb_;
  wxWindow* marque_;
  std::vector<wxWindow*> traits_;
  wxWeakRef<wxWindow> a_droite_;
  // Where the notebook and its selected tab were at the last placement.
  std::optional<std::pair<wxPoint, wxRect>> place_;
  std::shared_ptr<bool> vivante_ = std::make_shared<bool>(true);  // deferred placements outlive nothing
};

}  // namespace common3::ui
