// The progress of a long download or reading shown in a progress dialog the arbiter can abort.
#pragma once

#include <string>

#include "web/reseau/telechargements.h"

class wxProgressDialog;

namespace qovi::app::database_update {

// The reporter bound to `dialogue` and `message`: the dialog's value (999 at most) and text in Mo, or a
// pulse when the total is unknown; false once the arbiter aborted.
common3::web::Progression progression(wxProgressDialog& dialogue, const std::string& message);

}  // namespace qovi::app::database_update
