/*
 * Serves the tiebreakers and version commands through one routine, listing. Each command supplies
 * its name, its help text and a pair of formatters; listing handles help and flags, then calls one
 * formatter, which writes straight to the output stream.
 */
#include "commands.h"
#include "errors.h"
#include "flags.h"
#include "standings/format.h"

namespace matchloom::cmd {

namespace {

constexpr std::string_view tiebreakersHelp = R"(Usage: matchloom tiebreakers [options]

List all available tiebreaker algorithms with their IDs and display names.

Options:
  --json   Output as JSON array
  --help   Show this help
)";

constexpr std::string_view versionHelp = R"(Usage: matchloom version [options]

Show version information and supported pairing/scoring systems.

Options:
  --json   Output as JSON (includes full tiebreaker list)
  --help   Show this help
)";

// tiebreakers and version: help, one "json" flag over all the arguments, then the text or JSON form.
int listing(const Args& args, std::ostream& out, std::ostream& err, std::string_view name,
            std::string_view help, void (*text)(std::ostream&), void (*json)(std::ostream&)) {
  if (wantsHelp(args)) {
    out << help;
    return ExitOK;
  }
  FlagSet flags(std::string(name), err);
  auto& asJson = flags.Bool("json", false, "output as JSON");
  if (!flags.Parse(args)) return ExitInvalid;
  if (!asJson) {
    text(out);
    return ExitOK;
  }
  // An Error from the JSON formatter becomes a message on err and ExitOutput; whatever was already
  // written to out stays there.
  try {
    json(out);
  } catch (const Error& e) {
    err << "error: " << e.Message() << "\n";
    return ExitOutput;
  }
  return ExitOK;
}

}  // namespace

int runTiebreakers(const Args& args, std::ostream& out, std::ostream& err) {
  return listing(args, out, err, "tiebreakers", tiebreakersHelp, standings::FormatTiebreakersText,
                 standings::FormatTiebreakersJSON);
}

int runVersion(const Args& args, std::ostream& out, std::ostream& err) {
  // These lambdas must capture nothing, because listing takes plain function pointers and a
  // capturing lambda does not convert to one.
  return listing(
      args, out, err, "version", versionHelp,
      [](std::ostream& o) { standings::FormatVersionText(o, version); },
      [](std::ostream& o) { standings::FormatVersionJSON(o, version); });
}

}  // namespace matchloom::cmd
