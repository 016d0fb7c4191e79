// The update of the current tournament's FIDE ratings from the FIDE rating list, local or downloaded
// again, under a progress dialog the arbiter can abort; then the write step of the federation update.
#pragma once

#include <string>

class wxWindow;

namespace qovi::forms {
class TournoiPanel;
}

namespace qovi::forms::tournament_update {

inline constexpr const char* TITRE_MAJ_FIDE = "Mise à jour depuis le site FIDE";

void maj_fide(wxWindow* parent, TournoiPanel& page);

}  // namespace qovi::forms::tournament_update
