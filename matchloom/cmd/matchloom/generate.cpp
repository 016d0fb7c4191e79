/*
 * Turns the words of the generate command into a generator::Request and runs it, returning an exit
 * code. The system flag is taken out first, the rest is split into flags and plain words, then
 * parsed and checked. A refusal on the way returns ExitInvalid before the generator starts.
 */
#include "cli.h"
#include "commands.h"
#include "errors.h"
#include "flags.h"
#include "generator/generator.h"

namespace matchloom::cmd {

namespace {

constexpr std::string_view generateHelp = R"(Usage: matchloom generate SYSTEM -o output-file [options]

Generate a random tournament (Random Tournament Generator).

Creates synthetic players with random ratings, pairs each round using
the specified system, simulates game results using a logistic Elo model,
and writes the complete tournament to a TRF16 file.

Arguments:
  SYSTEM       Pairing system flag (required):
               --dutch, --burstein, --dubov, --lim,
               --double-swiss, --team, --keizer, --roundrobin

Options:
  -o FILE        Output TRF file (required)
  --config FILE  Configuration file with RTG parameters
  -s SEED        PRNG seed (integer or string; string is hashed via FNV-1a)
  --help         Show this help

Configuration keys (one per line, key=value):
  PlayersNumber, RoundsNumber, DrawPercentage, ForfeitRate,
  RetiredRate, HalfPointByeRate, HighestRating, LowestRating,
  PointsForWin, PointsForDraw, PointsForLoss, PointsForZPB,
  PointsForForfeitLoss, PointsForPAB

Exit codes:
  0  Success
  1  Pairing failed for a round
  2  Unexpected error
  3  Invalid input or missing arguments
  5  File access error

Examples:
  matchloom generate --dutch -o tournament.trf
  matchloom generate --dutch -o tournament.trf -s 42
  matchloom generate --dutch -o tournament.trf --config rtg.cfg -s my-seed
)";

}  // namespace

int runGenerate(const Args& args, std::ostream& out, std::ostream& err) {
  if (wantsHelp(args)) {
    out << generateHelp;
    return ExitOK;
  }
  constexpr std::string_view hint = "\nRun 'matchloom generate --help' for usage.\n";
  auto sys = extractSystemFlag(args, err);
  FlagSet flags("generate", err);
  auto& output = flags.String("o", "", "output TRF file (required)");
  auto& config = flags.String("config", "", "RTG configuration file");
  auto& seed = flags.String("s", "", "PRNG seed");
  // Tested once the flags are registered, since reportMissingSystem is given the set, and before
  // Parse, so a missing system is reported ahead of a bad flag.
  if (!sys.system) {
    reportMissingSystem(sys.rest, flags, err);
    err << hint;
    return ExitInvalid;
  }
  // Parse stops at the first plain word, so flags are gathered for it here. The list must name
  // each flag that takes a value: x -o t.trf gives the flags -o t.trf and the plain word x, but
  // with -o unlisted t.trf would turn positional.
  auto sep = separateFlags(sys.rest, {"-o", "--config", "-s"});
  if (!flags.Parse(sep.flags)) return ExitInvalid;
  for (const auto& p : sep.positional) err << "warning: ignoring unexpected argument " << Quote(p) << "\n";
  // Catches a missing -o as well as one given an empty value.
  if (output.empty()) {
    err << "error: -o output file required\n" << hint;
    return ExitInvalid;
  }
  if (!outputSparesInput(config, output, err, "configuration")) return ExitInvalid;
  generator::Request request;
  request.System = *sys.system;
  request.Output = output;
  request.Config = config;
  // Given tells an empty -s from none at all; without -s, Seed keeps its default.
  if (flags.Given("s")) request.Seed = seed;
  return generator::Run(rootContext(), request, err);
}

}  // namespace matchloom::cmd
