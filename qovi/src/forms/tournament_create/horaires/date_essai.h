#pragma once

#include <ostream>

#include "tournament_create/dialogue/tournament_create_dialog.h"

namespace qovi::forms::tournament_create {

// How the failures show a date.
inline void PrintTo(const Date& d, std::ostream* os) { *os << d.jour << "/" << d.mois << "/" << d.annee; }

}  // namespace qovi::forms::tournament_create
