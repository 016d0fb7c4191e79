// The line parser of the .xni format.
#pragma once

#include <string>
#include <vector>

#include "xni/noeuds.h"

namespace common3::xni {

// \s of the format's patterns spelled out as the white space of trimming.
extern const char* const ESPACE;

// Fills doc (holding only a fresh implicit section) from the lines of a text.
// On a syntax error doc keeps what was complete before the failing line.
void parse(Document& doc, const std::vector<std::string>& lines);

}  // namespace common3::xni
