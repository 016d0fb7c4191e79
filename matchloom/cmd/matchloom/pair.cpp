/*
 * Runs the pair command, from the arguments to the written pairing. Control goes straight down
 * runPair: parse the flags, settle the format, load the tournament, pair the round, then open the
 * output and format into it. A step that fails returns its exit code at once, so a bad flag or a
 * round that cannot be paired ends the run before the output is opened. A team pairing takes one
 * extra step, in which the result is recast as a view keyed by team numbers, so the same
 * formatters serve both kinds.
 */
#include "commands.h"
#include "errors.h"
#include "flags.h"
#include "pair_output.h"
#include "pairing.h"

namespace matchloom::cmd {

namespace {

// Printed unchanged for --help. The format names and the default given here repeat what runPair
// accepts and falls back to, so a change to one needs the other.
constexpr std::string_view pairHelp = R"(Usage: matchloom pair SYSTEM input-file [options]

Generate pairings for the next round of a tournament.

Arguments:
  SYSTEM       Pairing system flag (required):
               --dutch, --burstein, --dubov, --lim,
               --double-swiss, --team, --keizer, --roundrobin
  input-file   TRF16 tournament file, or "-" for stdin

Options:
  -o FILE          Write output to FILE instead of stdout
  --format FORMAT  Output format: list, wide, board, xml, json (default: list)
  -w               Shorthand for --format wide
  --json           Shorthand for --format json (backward compatible)
  --help           Show this help

Output formats:
  list   Compact pair list (default). First line: count. Then "white black".
         Byes: "player 0". The count is that of the games; the bye lines
         follow it uncounted, the pairing-allocated bye and the byes given
         before pairing (declared absences, 240 records) alike. The list's
         form is fixed for the programs that read it: wide, xml and json
         give each bye's type.
  wide   Human-readable table with board numbers, player names, titles,
         and ratings.
  board  Numbered board list: "Board  1:  5 -  1".
  xml    XML document with player details.
  json   JSON with pairings array and byes array.

Acceleration (--dutch, --burstein):
  "XXS baku" asks for Baku's acceleration, whose group A is sized on the
  players to be paired in round 1 (FIDE C.04.5.1): a player absent from
  round 1 or entering later is not counted. Without it, 250 records give
  the virtual points of their rounds and players; where two records name
  the same player and round, the last one is taken.

Team Swiss (--team):
  The file gives the teams' rosters (013 or 310 records) and may give the
  line-ups of the rounds played (300), the team byes (320) and the matches
  forfeited as a whole (330). The pairings and byes name team numbers, not
  the players' start numbers. A team all of whose players hold a full-point
  bye (240 F) rests with the team's full-point bye, listed with the byes.

Exit codes:
  0  Success
  1  No valid pairing could be produced
  3  Invalid input
  5  File access error

Examples:
  matchloom pair --dutch tournament.trf
  matchloom pair --burstein tournament.trf -o pairings.txt
  matchloom pair --dutch - < tournament.trf
  matchloom pair --dutch tournament.trf --format wide
  matchloom pair --dutch tournament.trf -w
  matchloom pair --dutch tournament.trf --json
  matchloom pair --dutch tournament.trf --format xml
)";

// The last branch takes any name left over, so this relies on runPair having checked the format
// first: a new name added only to that check would come out as JSON. Only wide and xml need the
// state, for names, titles and ratings.
void writeFormat(std::ostream& out, const std::string& format, const PairingResult& r,
                 const StartNumbers& ids, const TournamentState& s) {
  if (format == "list")
    formatPairList(out, r, ids);
  else if (format == "wide")
    formatPairWide(out, r, ids, s);
  else if (format == "board")
    formatPairBoard(out, r, ids);
  else if (format == "xml")
    formatPairXML(out, r, ids, s);
  else
    formatPairJSON(out, r, ids);
}

}  // namespace

int runPair(const Args& args, std::ostream& out, std::ostream& err) {
  if (wantsHelp(args)) {
    out << pairHelp;
    return ExitOK;
  }
  FlagSet flags("pair", err);
  // These are references into the flag set, bound before parsing and filled by it. A copy taken
  // here would keep the default.
  auto& output = flags.String("o", "", "output file");
  auto& formatFlag = flags.String("format", "", "output format: list, wide, board, xml, json");
  auto& wide = flags.Bool("w", false, "shorthand for --format wide");
  auto& json = flags.Bool("json", false, "shorthand for --format json");
  auto parsed = parsePairingArgs(pairCommand, args, {"-o", "--format"}, flags, err);
  if (!parsed) return ExitInvalid;

  // An explicit --format wins, then -w, then --json: "--json -w" gives wide, and "--format board
  // -w" gives board. An empty --format counts as not given.
  std::string format = !formatFlag.empty() ? formatFlag : wide ? "wide" : json ? "json" : "list";
  if (format != "list" && format != "wide" && format != "board" && format != "xml" && format != "json") {
    err << "error: unknown format " << Quote(format) << " (valid: list, wide, board, xml, json)\n";
    return ExitInvalid;
  }
  // Checked before the load, and only if an input was named, as positional[0] does not exist
  // otherwise.
  if (!parsed->positional.empty() && !outputSparesInput(parsed->positional[0], output, err))
    return ExitInvalid;
  int code = ExitOK;
  auto loaded = loadTournament(pairCommand, *parsed, err, code);
  if (!loaded) return code;
  auto& state = loaded->state;
  // The round's records are applied only if a round was staged; the && skips the call otherwise.
  if (matchloom::StageUnpairedRound(state) && !applyRoundRecords(pairCommand, *loaded, err))
    return ExitInvalid;

  auto result = pairState(state, err, code);
  if (!result) return code;
  std::optional<TeamPairingView> teams;
  if (state.PairingConfig.System == PairingTeam) teams = teamPairingView(loaded->doc, state, *result);
  // Left empty for a team pairing, whose view carries its own number map.
  const auto ids = teams ? StartNumbers{} : startNumbersOf(loaded->doc);

  // Opened only now that there is a result to write, so the failures above do not reach the
  // output.
  Output sink;
  if (!sink.open(output, out, err)) return ExitFileAccess;
  try {
    if (teams)
      writeFormat(sink.stream(), format, teams->result, teams->ids, teams->names);
    else
      writeFormat(sink.stream(), format, *result, ids, state);
  } catch (const Error& e) {
    // A formatter that throws may have left part of its text in the sink, so the sink is
    // abandoned, not closed.
    sink.abandon();
    err << "error: encoding output: " << e.Message() << "\n";
    return ExitOutput;
  }
  // Closing can fail as well, so success is returned only after it.
  if (!sink.close(err)) return ExitOutput;
  return ExitOK;
}

}  // namespace matchloom::cmd
