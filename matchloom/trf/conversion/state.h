#pragma once
// Helpers of the TRF-to-model conversion (Document::ToTournamentState), exposed for the tests.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trf/document.h"

namespace matchloom::trf {

// "white" or "black"; throws Error "invalid initial color %q".
std::string normalizeInitialColor(std::string_view color);
std::optional<PairingSystem> codedPairingSystem(std::string_view coded);
// The system of the 092 type, overridden by a coded type that names one (Dutch by default).
PairingSystem pairingSystemOf(const Document& doc);
// What validate and pair say of a file with team lines whose 092 text (and 192 code) names no team type
// the engine reads ("Team Swiss" exactly): its matches, rests and byes are then not read. Empty otherwise.
std::string unknownTeamType(const Document& doc);
// The 092 type that pairingSystemOf reads as the system; empty for a system no type names.
std::string tournamentTypeOf(const PairingSystem& system);
bool bakuCodedType(std::string_view coded);
std::optional<ByeType> byeTypeFromDirectiveString(std::string_view word);
// The "virtualPoints" option of the 250 records.
OptionList virtualPoints(const std::vector<AccelerationRecord>& records);
// The virtual points of a 250 record: its game points, else (a team file's form) its match points.
double recordVirtualPoints(const AccelerationRecord& record);

}  // namespace matchloom::trf
