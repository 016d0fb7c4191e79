// What the companion follows of the desktop manager's settings.
#pragma once

#include <string>

namespace qw::fenetre {

// "standard" or "beta", from "canal" of its config.json; "standard" for anything else.
std::string _canal_qovi();
// The word "supra" in [extra] menu of qovi.xni, beside the desktop manager or in the user's own settings.
bool mode_supra();

}  // namespace qw::fenetre
