#pragma once
// What pair and check share: reading their command line, loading the tournament, pairing it.
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "cli.h"
#include "flags.h"
#include "scoring/team/team.h"
#include "tournament.h"
#include "trf/document.h"

namespace matchloom::cmd {

// The two sub-commands that pair: their name (in the usage hint) and how a failed conversion is shown.
struct PairingCommand {
  std::string_view name;
  std::string_view convertPrefix;
};
inline constexpr PairingCommand pairCommand{"pair", "cannot convert TRF to tournament state: "};
inline constexpr PairingCommand checkCommand{"check", ""};

struct PairingArgs {
  PairingSystem system;
  Args positional;
};

// The system flag, then the flags defined on `flags` (those in `valued` take the next argument). Nothing
// after writing the error: the exit code is then ExitInvalid.
std::optional<PairingArgs> parsePairingArgs(const PairingCommand& command, const Args& args,
                                            const std::set<std::string, std::less<>>& valued, FlagSet& flags,
                                            std::ostream& err);

// Whether the 250 records beside Baku's acceleration give Baku's own points, as a program that writes
// both for other engines writes them: nothing is lost by leaving them aside then.
bool bakuRecordsAgree(const trf::Document& doc, const TournamentState& state);

struct LoadedTournament {
  trf::Document doc;
  TournamentState state;
};

// Opens, reads and converts the first positional argument; the state is set to the flag's system. A file
// without any player line holds no tournament and is refused. Nothing after writing the error, with
// `code` set.
std::optional<LoadedTournament> loadTournament(const PairingCommand& command, const PairingArgs& args,
                                               std::ostream& err, int& code);

// The records that name rounds taken again for the state's CurrentRound, once it is another round than the
// one after the last (a round of declared absences, the round checked). False after writing the error.
bool applyRoundRecords(const PairingCommand& command, LoadedTournament& t, std::ostream& err);

// The result, or nothing after writing the error (code 3 for a pairer that cannot be built, 1 for a
// pairing that fails).
std::optional<PairingResult> pairState(const TournamentState& state, std::ostream& err, int& code);

// Whether a generated pairing equals a stored round (colours count, board order does not; a bye is the
// same bye whatever its kind).
bool pairingsMatch(const PairingResult& generated, const RoundData& stored);

// The first thing that makes them differ, in the stored round's order: nothing when they match.
std::optional<std::string> firstPairingDifference(const PairingResult& generated, const RoundData& stored);

// The same for a team round: its team matches (home team as white) and team byes. The players' own byes
// are left out: they were declared before pairing and are given to the re-pairing as they stand.
std::optional<std::string> firstTeamPairingDifference(const PairingResult& generated, const RoundData& stored,
                                                      const team::PlayerTeamMap& teams);

}  // namespace matchloom::cmd
