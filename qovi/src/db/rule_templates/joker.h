// Shell-style wildcards over code points: "*" any run, "?" any one character, "[...]" one
// character of a set (ranges a-z allowed), "[!...]" one character outside it. Case counts.
#pragma once

#include <string_view>

namespace qovi::db::rule_templates {

bool correspond_joker(std::string_view motif, std::string_view texte);

}  // namespace qovi::db::rule_templates
