// The update of the current tournament's FIDE ratings from the FIDE rating list, local or downloaded
// again, under a progress dialog the arbiter can abort; then the write step of the federation update.
#pragma once

#include <string>

#include "web/reseau/telechargements.h"

class wxProgressDialog;
class wxWindow;

namespace qovi::forms {
class TournoiPanel;
}

namespace qovi::forms::tournament_update {

inline constexpr const char* TITRE_MAJ_FIDE = "Mise à jour depuis le site FIDE";

void maj_fide(wxWindow* parent, TournoiPanel& page);

// The reporter bound to `dialogue` and `message`: the dialog's value (999 at most) and text in Mo, or a
// pulse when the total is unknown; false once the arbiter aborted.
common3::web::Progression progression(wxProgressDialog& dialogue, const std::string& message);

}  // namespace qovi::forms::tournament_update
