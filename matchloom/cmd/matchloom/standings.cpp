/*
 * Turns one tournament file into a ranked table, as text or JSON. Arguments are settled first: the
 * system flag is taken out, the rest is split into flags and positionals, and bad combinations are
 * refused before the input is read. The document then becomes a tournament state, which a scorer
 * and a list of tie-break IDs turn into rows. The output is opened only once the rows exist, so a
 * failed conversion or calculation leaves the destination untouched.
 */
#include "commands.h"
#include "errors.h"
#include "flags.h"
#include "factory/factory.h"
#include "standings/format.h"
#include "standings/standings.h"
#include "trf/conversion/team.h"
#include "trf/text/fields.h"

namespace matchloom::cmd {

namespace {

// Written by hand apart from the flag definitions in runStandings: a new option needs its line
// here as well as its definition there.
constexpr std::string_view standingsHelp = R"(Usage: matchloom standings [SYSTEM] input-file [options]

Compute and display tournament standings.

Arguments:
  SYSTEM       Pairing system flag (required unless --tiebreakers is given):
               --dutch, --burstein, --dubov, --lim,
               --double-swiss, --team, --keizer, --roundrobin
  input-file   TRF16 tournament file, or "-" for stdin

Options:
  -o FILE            Write output to FILE instead of stdout
  --scoring SYSTEM   Scoring system: standard, keizer, football, team
                     (default: team with --team, else standard)
  --tiebreakers IDS  Comma-separated tiebreaker IDs (default: system-specific)
  --win N            Points for a win (overrides default)
  --draw N           Points for a draw
  --loss N           Points for a loss
  --forfeit-win N    Points for a forfeit win
  --bye N            Points for a bye
  --forfeit-loss N   Points for a forfeit loss
  --json             Output as JSON
  --help             Show this help

Exit codes:
  0  Success
  3  Invalid input
  5  File access error

Examples:
  matchloom standings --dutch tournament.trf
  matchloom standings --dutch tournament.trf --tiebreakers buchholz,wins
  matchloom standings tournament.trf --tiebreakers buchholz,wins
  matchloom standings --dutch tournament.trf --json
  matchloom standings --dutch tournament.trf -o standings.txt
  matchloom standings --dutch - < tournament.trf
)";

// Keeps empty items and trims nothing: "buchholz,wins" is cut at index 8 into "buchholz" and
// "wins", while "wins," gives "wins" and an empty string. Text without a comma comes back as a
// single item.
std::vector<std::string> splitCommas(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  for (auto comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    items.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  items.push_back(text.substr(start));
  return items;
}

// Team lines of the old kind name their teams too.
void nameTeams(const trf::Document& doc, TournamentState& state) {
  // try_emplace leaves a name already in the state as it is; only numbers without one are filled
  // in.
  for (const auto& t : trf::effectiveTeams(doc))
    state.Info.TeamNames.try_emplace(std::to_string(t.TeamNumber), trf::AsUTF8(t.TeamName));
}

}  // namespace

int runStandings(const Args& args, std::ostream& out, std::ostream& err) {
  if (wantsHelp(args)) {
    out << standingsHelp;
    return ExitOK;
  }
  auto sys = extractSystemFlag(args, err);
  // Each flag that takes a value has to be listed, or its value would be left among the
  // positionals and could pass for the input file. --json takes none and stays out.
  auto sep = separateFlags(sys.rest, {"-o", "--scoring", "--tiebreakers", "--win", "--draw", "--loss",
                                      "--forfeit-win", "--bye", "--forfeit-loss"});
  FlagSet flags("standings", err);
  auto& output = flags.String("o", "", "output file");
  auto& scoring = flags.String("scoring", "standard", "scoring system: standard, keizer, football, team");
  auto& tiebreakers =
      flags.String("tiebreakers", "", "comma-separated tiebreaker IDs (default: system-specific)");
  auto& json = flags.Bool("json", false, "output as JSON");
  const std::pair<std::string, std::string> points[] = {
      {"win", "pointWin"},   {"draw", "pointDraw"},
      {"loss", "pointLoss"}, {"forfeit-win", "pointForfeitWin"},
      {"bye", "pointBye"},   {"forfeit-loss", "pointForfeitLoss"}};
  // Filled in the order of `points`, so that index i means the same flag in both when the values
  // are read after Parse.
  std::vector<double*> pointValues;
  for (const auto& [flag, key] : points) {
    std::string usage = "points for a " + flag;
    for (auto& c : usage) c = c == '-' ? ' ' : c;
    pointValues.push_back(&flags.Float(flag, -1, usage));
  }
  if (!flags.Parse(sep.flags)) return ExitInvalid;
  if (sep.positional.empty()) {
    err << "error: input file required\n";
    return ExitInvalid;
  }
  if (!sys.system && tiebreakers.empty()) {
    err << "error: system flag required when --tiebreakers is not specified\n"
        << "\nRun 'matchloom standings --help' for usage.\n";
    return ExitInvalid;
  }
  if (!outputSparesInput(sep.positional[0], output, err)) return ExitInvalid;
  warnExtraArguments(sep.positional, err);
  int code = ExitOK;
  auto doc = readInput(sep.positional[0], err, code);
  if (!doc) return code;
  try {
    auto state = doc->ToTournamentState();
    OptionMap options = state.ScoringConfig.Options.value_or(OptionMap{});
    for (std::size_t i = 0; i < std::size(points); ++i) {
      // The default of -1 stands for "not given", so negative values change nothing. With --win 3
      // --loss 0, pointWin and pointLoss are replaced and the other keys keep what the document
      // set.
      if (*pointValues[i] >= 0) options[points[i].second] = *pointValues[i];
    }
    // The team tie-breaks of --team rank teams, never players.
    if (!flags.Given("scoring") && sys.system == PairingTeam) scoring = "team";
    nameTeams(*doc, state);
    auto scorer = factory::NewScorer(scoring, options);
    // Dereferencing the system relies on the earlier check, which returns when both it and the
    // tie-breakers are missing.
    auto ids = !tiebreakers.empty() ? splitCommas(tiebreakers) : DefaultTiebreakers(*sys.system);
    if (sys.system) state.PairingConfig.System = *sys.system;
    auto rows = standings::BuildByID(rootContext(), &state, scorer.get(), ids);

    Output sink;
    if (!sink.open(output, out, err)) return ExitFileAccess;
    if (json) {
      try {
        standings::FormatStandingsJSON(sink.stream(), rows, scoring, ids);
      } catch (const Error& e) {
        sink.abandon();
        err << "error: encoding output: " << e.Message() << "\n";
        return ExitOutput;
      }
    } else {
      standings::FormatStandingsText(sink.stream(), rows);
    }
    // A failure reported only on closing must still change the exit code.
    if (!sink.close(err)) return ExitOutput;
    return ExitOK;
  } catch (const std::exception& e) {
    err << "error: " << e.what() << "\n";
    return ExitInvalid;
  }
}

}  // namespace matchloom::cmd
