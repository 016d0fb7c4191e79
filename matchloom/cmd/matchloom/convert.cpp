/*
 * Reads one tournament file and writes it out again through the TRF writer. The arguments are
 * checked before the input is read, and the output is opened only once a document is in hand, so a
 * rejected call or an unreadable input never gets as far as opening it.
 */
#include "commands.h"
#include "errors.h"
#include "flags.h"
#include "trf/text/writer.h"

namespace matchloom::cmd {

namespace {

constexpr std::string_view convertHelp = R"(Usage: matchloom convert input-file -o output-file [options]

Convert between TRF file formats.

Arguments:
  input-file   TRF16 tournament file, or "-" for stdin

Options:
  -o FILE          Output file (required)
  --trf-format FMT Output format: trf, trfbx, trf2026 (default: trf2026)
  --help           Show this help

Exit codes:
  0  Success
  3  Invalid input
  5  File access error

Examples:
  matchloom convert tournament.trf -o output.trf
  matchloom convert - -o output.trf < tournament.trf
)";

constexpr std::string_view convertHint = "\nRun 'matchloom convert --help' for usage.\n";

}  // namespace

int runConvert(const Args& args, std::ostream& out, std::ostream& err) {
  if (wantsHelp(args)) {
    out << convertHelp;
    return ExitOK;
  }
  // Parse stops at the first non-flag, so in "in.trf -o out.trf" it would never reach -o; the
  // positional arguments are therefore split off first.
  auto sep = separateFlags(args, {"-o", "--trf-format"});
  FlagSet flags("convert", err);
  // Both references point into `flags` and hold the defaults until Parse has run.
  auto& output = flags.String("o", "", "output file (required)");
  auto& format = flags.String("trf-format", "trf2026", "output format: trf, trfbx, trf2026");
  if (!flags.Parse(sep.flags)) return ExitInvalid;
  // An explicit empty value for -o counts as missing too; when both are missing, only the input is
  // reported.
  if (sep.positional.empty() || output.empty()) {
    err << (sep.positional.empty() ? "error: input file required\n" : "error: -o output file required\n")
        << convertHint;
    return ExitInvalid;
  }
  if (format != "trf" && format != "trfbx" && format != "trf2026") {
    err << "error: unknown TRF format " << Quote(format) << " (use trf, trfbx, or trf2026)\n";
    return ExitInvalid;
  }
  warnExtraArguments(sep.positional, err);
  if (!outputSparesInput(sep.positional[0], output, err)) return ExitInvalid;
  int code = ExitOK;
  auto doc = readInput(sep.positional[0], err, code);
  if (!doc) return code;
  if (format != "trf2026") {
    err << "error: --trf-format " << format << " is not yet supported (only trf2026 is available)\n";
    return ExitInvalid;
  }
  Output file;
  if (!file.open(output, out, err)) return ExitFileAccess;
  try {
    trf::Write(file.stream(), *doc);
  } catch (const Error& e) {
    file.abandon();
    err << "error: cannot write TRF: " << e.Message() << "\n";
    return ExitOutput;
  }
  // Buffered data may fail to reach the file only at closing, so success is returned only after
  // close has succeeded.
  if (!file.close(err)) return ExitOutput;
  return ExitOK;
}

}  // namespace matchloom::cmd
