// The fields of a card as titled sections in one grid, so that every label of the card lines up.
#pragma once

#include <string>
#include <variant>
#include <vector>

class wxBoxSizer;
class wxSizer;
class wxWindow;

namespace qovi::forms::card_widgets {

struct Rang {
  // No label, a text (a static text is made for it) or an existing window serving as the label.
  std::variant<std::monostate, std::string, wxWindow*> libelle;
  // One window or sizer stretched over the control column, or windows side by side at their own widths
  // (only with a label).
  std::variant<wxWindow*, wxSizer*, std::vector<wxWindow*>> controles;
};

struct Section {
  std::string titre;  // empty: no title row
  std::vector<Rang> rangs;
};

inline constexpr int ECART_RANGS = 2;
inline constexpr int ECART_COLONNES = 6;
inline constexpr int ESPACE_TITRE = 6;

// The grid, inside a new vertical box with `marge` pixels around it; the titles, rules and labels are
// made on `parent`, which gets no sizer.
wxBoxSizer* grille_sections(wxWindow* parent, const std::vector<Section>& sections, int marge = 6);

}  // namespace qovi::forms::card_widgets
