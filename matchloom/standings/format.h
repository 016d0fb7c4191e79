#pragma once

// Printing the standings, the tie-breaker catalogue and the version summary.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tournament.h"

namespace matchloom::standings {

// The standings table (team layout when the first row has team points); "(no standings)" when empty.
// Write errors are not reported.
void FormatStandingsText(std::ostream& out, const std::vector<Standing>& rows);

// {"scoring", "standings", "tiebreakers"}. Throws Error when a value cannot be encoded or the write fails;
// nothing is written then.
void FormatStandingsJSON(std::ostream& out, const std::vector<Standing>& rows, std::string_view scoring,
                         const std::vector<std::string>& tiebreakerIDs);

// An integral score without decimals, else one decimal (ties to even): 4, 3.5, 2.2 for 2.25.
std::string FormatScore(double score);
// The board-digit tie-breakers in their shortest form, every other one as FormatScore.
std::string FormatTieBreak(const NamedValue& v);

// Every tie-breaker ID of both registries, sorted in byte order.
std::vector<std::string> AllTiebreakerIDs();

// One line per tie-breaker: the ID padded to the longest ID plus 2, then the display name.
void FormatTiebreakersText(std::ostream& out);
// {"tiebreakers": [{"id", "name"}, ...]}; throws Error when the write fails.
void FormatTiebreakersJSON(std::ostream& out);

// The version summary: "matchloom VERSION", the systems and the number of tie-breakers.
void FormatVersionText(std::ostream& out, std::string_view version);
// {"pairingSystems", "scoringSystems", "tiebreakers", "version"}; throws Error when the write fails.
void FormatVersionJSON(std::ostream& out, std::string_view version);

}  // namespace matchloom::standings
