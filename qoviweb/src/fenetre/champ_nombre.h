// Number fields as GTK draws them: the "−" and "+" buttons stand beside the text, so a field set
// narrower than its best size loses the "+".
#pragma once

#include <wx/window.h>

#include <algorithm>

namespace qw::fenetre {

// At least `largeur` pixels wide, never narrower than the toolkit needs for the text and both buttons.
inline void largeur_champ_nombre(wxWindow* champ, int largeur) {
  champ->SetInitialSize(wxSize(std::max(largeur, champ->GetBestSize().x), -1));
}

}  // namespace qw::fenetre
