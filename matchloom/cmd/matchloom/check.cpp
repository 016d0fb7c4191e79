#include <algorithm>
#include <sstream>

#include "commands.h"
#include "errors.h"
#include "flags.h"
#include "jsonout.h"
#include "pairing.h"

namespace matchloom::cmd {

namespace {

constexpr std::string_view checkHelp = R"(Usage: matchloom check SYSTEM input-file [options]

Verify the last round's pairings by re-pairing and comparing.

Strips the last round from the tournament, generates fresh pairings using
the specified system, and compares them against the original last round.

Arguments:
  SYSTEM       Pairing system flag (required):
               --dutch, --burstein, --dubov, --lim,
               --double-swiss, --team, --keizer, --roundrobin
  input-file   TRF16 tournament file, or "-" for stdin

Options:
  --json       Output result as JSON instead of text
  --help       Show this help

Team Swiss (--team):
  The file gives the teams' rosters (013 or 310 records) and may give the
  line-ups (300), the team byes (320) and the matches forfeited as a whole
  (330). The round's matches and team byes are compared by team number;
  a match of which no board was played has no colours to compare.

Exit codes:
  0  Pairings match
  1  Pairings do not match (mismatch), or no pairing could be produced
     ("FAILED" on standard output; with --json, match false and an "error")
  3  Invalid input (no rounds, bad file)
  5  File access error

Examples:
  matchloom check --dutch tournament.trf
  matchloom check --dutch - < tournament.trf
  matchloom check --dutch tournament.trf --json
)";

}  // namespace

// The stored round's byes other than the pairing-allocated one were decided before pairing (a declared
// absence, a requested half-point bye): the re-pairing must take them as given, or no round holding one
// could ever match.
static void preassignDeclaredByes(TournamentState& state, const RoundData& stored) {
  // The cells of a team's members in the round of the team's own bye only echo that bye; a member's cell
  // read as a win on a board left empty is a board of the team's match.
  const auto teams = team::PlayerTeams(state);
  auto echoesTeamBye = [&](const ByeEntry& bye) {
    const auto it = teams.find(bye.PlayerID);
    return it != teams.end() && it->second != bye.PlayerID &&
           std::any_of(stored.TeamByes.begin(), stored.TeamByes.end(),
                       [&](const ByeEntry& t) { return t.PlayerID == it->second; });
  };
  auto onABoard = [&](const ByeEntry& bye) {
    return std::any_of(stored.Matches.begin(), stored.Matches.end(), [&](const MatchData& m) {
      return std::any_of(m.Boards.begin(), m.Boards.end(), [&](const GameData& g) {
        return g.WhiteID == bye.PlayerID || g.BlackID == bye.PlayerID;
      });
    });
  };
  auto preassign = [&](const ByeEntry& bye) {
    const bool known = std::any_of(state.PreAssignedByes.begin(), state.PreAssignedByes.end(),
                                   [&](const ByeEntry& b) { return b.PlayerID == bye.PlayerID; });
    if (!known) state.PreAssignedByes.push_back(bye);
  };
  for (const auto& bye : stored.Byes)
    if (bye.Type != ByePAB && !echoesTeamBye(bye) && !onABoard(bye)) preassign(bye);
  for (const auto& bye : stored.TeamByes) {
    if (bye.Type == ByePAB) continue;
    // A team's rest with a full point is its players' full points, which a team number equal to a start
    // number could not tell.
    bool members = false;
    for (const auto& p : state.Players) {
      if (bye.Type != ByeFullPoint || p.TeamID != bye.PlayerID ||
          !state.IsActiveInRound(p.ID, state.CurrentRound))
        continue;
      preassign({p.ID, ByeFullPoint});
      members = true;
    }
    if (!members) preassign(bye);
  }
}

int runCheck(const Args& args, std::ostream& out, std::ostream& err) {
  if (wantsHelp(args)) {
    out << checkHelp;
    return ExitOK;
  }
  FlagSet flags("check", err);
  auto& json = flags.Bool("json", false, "output as JSON");
  auto parsed = parsePairingArgs(checkCommand, args, {}, flags, err);
  if (!parsed) return ExitInvalid;
  int code = ExitOK;
  auto loaded = loadTournament(checkCommand, *parsed, err, code);
  if (!loaded) return code;
  auto& state = loaded->state;
  if (state.Rounds.empty()) {
    err << "error: no rounds in tournament to check\n";
    return ExitInvalid;
  }
  RoundData last = std::move(state.Rounds.back());
  state.Rounds.pop_back();
  state.CurrentRound = static_cast<std::int64_t>(state.Rounds.size()) + 1;
  // The conversion gave the records of the round after this one.
  state.PreAssignedByes.clear();
  if (!applyRoundRecords(checkCommand, *loaded, err)) return ExitInvalid;
  preassignDeclaredByes(state, last);

  std::ostringstream failure;
  auto result = pairState(state, failure, code);
  if (!result) {
    err << failure.str();
    if (code != ExitNoPairing) return code;
    // Exit 1 alone would read as a mismatch: the verdict says that there was nothing to compare.
    if (!json) {
      out << "FAILED: no pairing could be produced for round " << state.CurrentRound << "\n";
      return code;
    }
    std::string message = failure.str();
    if (message.rfind("error: ", 0) == 0) message.erase(0, 7);
    while (!message.empty() && message.back() == '\n') message.pop_back();
    try {
      WriteJSON(out, Json{{"match", false},
                          {"round", state.CurrentRound},
                          {"system", parsed->system},
                          {"error", message}});
    } catch (const Error& e) {
      err << "error: encoding JSON: " << e.Message() << "\n";
      return ExitOutput;
    }
    return code;
  }
  const std::optional<std::string> difference =
      state.PairingConfig.System == PairingTeam
          ? firstTeamPairingDifference(*result, last, team::PlayerTeams(state))
          : firstPairingDifference(*result, last);
  const bool match = !difference;
  if (json) {
    try {
      WriteJSON(out, Json{{"match", match}, {"round", state.CurrentRound}, {"system", parsed->system}});
    } catch (const Error& e) {
      err << "error: encoding JSON: " << e.Message() << "\n";
      return ExitOutput;
    }
  } else {
    out << (match ? "OK: pairings match" : "MISMATCH: generated pairings differ from existing round") << "\n";
    if (difference) out << "first difference: " << *difference << "\n";
  }
  return match ? ExitOK : ExitNoPairing;
}

}  // namespace matchloom::cmd
