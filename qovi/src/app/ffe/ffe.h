// The federation player base the program works with: the local copy or the federation server, as the
// preferences choose; opened at first use and kept until changed or closed.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "reference/ffe.h"

namespace qovi::app::ffe {

// Label of each source, by key: "local" (the local copy), "net" (the federation server).
extern const std::map<std::string, std::string, std::less<>> LIBELLES;

// The program's current base; null when it cannot be opened (`derniere_erreur` says why).
std::shared_ptr<db::BaseFFE> base_ffe();
// The text of the last failure to get a base; empty after a success.
std::string derniere_erreur();
// A base of that source, opened for the caller; raises with a text to show when it cannot.
std::shared_ptr<db::BaseFFE> ouvrir_base(const std::string& source);
// The base is the program's current one, which a caller must not close.
bool est_active(const db::BaseFFE& base);
// The preferences changed: the next `base_ffe` opens the base they name.
void changer_base();
// Closes the current base.
void fermer();

}  // namespace qovi::app::ffe
