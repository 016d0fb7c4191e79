// The help zone at the foot of a card panel: a grey line under the bottom buttons that shows the help of
// the control under the mouse.
#pragma once

#include <memory>

class wxWindow;

namespace qovi::forms {

class CommentaireBas;

inline constexpr int LIGNES_AIDE = 3;  // room kept for the longest help texts of the card

// Made after the bottom buttons are placed; the panel's minimum size grows to hold it. Owned by the caller,
// its window by `panneau`.
std::unique_ptr<CommentaireBas> zone_aide(wxWindow* panneau);

}  // namespace qovi::forms
