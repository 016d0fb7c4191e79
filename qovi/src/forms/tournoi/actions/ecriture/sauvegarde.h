// The copy of the tournament file into auto_save/ that every operation losing pairings or results makes
// first.
#pragma once

#include <string>

namespace qovi::forms {

class OngletActions;

// True when the copy was made, or it failed and the arbiter chose to continue anyway.
bool sauvegarder(OngletActions& o, const std::string& motif, const std::string& avant);

}  // namespace qovi::forms
