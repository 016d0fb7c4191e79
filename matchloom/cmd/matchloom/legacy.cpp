/*
 * Serves the older command form, in which single letters choose the mode. The words are parsed
 * into parsedLegacyArgs, then rebuilt as the arguments of the pair, check or generate command,
 * which parses them again by its own rules. Parse errors are thrown as Error and turned into a
 * message, the usage and ExitInvalid in runLegacy.
 */
#include "commands.h"
#include "errors.h"

#include <algorithm>

#include <fmt/format.h>

namespace matchloom::cmd {

// Empty text means not given: runLegacy tests system and mode that way, and the build functions
// leave out empty values.
struct parsedLegacyArgs {
  PairingSystem system;
  std::string inputFile;
  std::string mode;
  std::string outputFile;
  std::string seed;
  std::string configFile;
  bool showVersion = false;
  bool wide = false;
};

namespace {

// The next word counts as a value unless it starts with a dash; an empty word counts too. In -p
// out.trf in.trf the first name is the output and the second the input, while -p --dutch takes no
// output.
bool takesOptionalValue(const Args& args, std::size_t i) {
  return i + 1 < args.size() && (args[i + 1].empty() || args[i + 1][0] != '-');
}

}  // namespace

parsedLegacyArgs parseLegacyArgs(const Args& args) {
  parsedLegacyArgs p;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const auto& a = args[i];
    // A later mode letter replaces an earlier one, so -p -c checks.
    if (a == "-p") {
      p.mode = "pair";
      if (takesOptionalValue(args, i)) p.outputFile = args[++i];
    } else if (a == "-c") {
      p.mode = "check";
    } else if (a == "-g") {
      p.mode = "generate";
      if (takesOptionalValue(args, i)) p.configFile = args[++i];
    } else if (a == "-o") {
      if (i + 1 >= args.size()) throw Error("-o requires a filename argument");
      p.outputFile = args[++i];
    } else if (a == "-s") {
      if (i + 1 >= args.size()) throw Error("-s requires a seed argument");
      p.seed = args[++i];
    } else if (a == "-w") {
      p.wide = true;
    } else if (a == "-r") {
      p.showVersion = true;
    } else if (a == "-q") {
      // -q has no effect on the result. A number after it is skipped, or in -q 5 the 5 would be
      // taken for the input file.
      if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] >= '0' && args[i + 1][0] <= '9') ++i;
    } else if (auto system = parseSystemFlag(a)) {
      p.system = *system;
    } else if (!p.inputFile.empty() || (!a.empty() && a[0] == '-')) {
      throw Error(fmt::format("unexpected argument: {}", a));
    } else {
      p.inputFile = a;
    }
  }
  return p;
}

// For --dutch in.trf -p out.trf -w this gives --dutch in.trf -o out.trf -w.
Args buildPairArgs(const parsedLegacyArgs& p) {
  Args a = {flagOfSystem(p.system)};
  if (!p.inputFile.empty()) a.push_back(p.inputFile);
  if (!p.outputFile.empty()) a.insert(a.end(), {"-o", p.outputFile});
  if (p.wide) a.push_back("-w");
  return a;
}

Args buildCheckArgs(const parsedLegacyArgs& p) {
  Args a = {flagOfSystem(p.system)};
  if (!p.inputFile.empty()) a.push_back(p.inputFile);
  return a;
}

// An empty seed is left out, so runGenerate sees no -s at all.
Args buildGenerateArgs(const parsedLegacyArgs& p) {
  Args a = {flagOfSystem(p.system)};
  if (!p.configFile.empty()) a.insert(a.end(), {"--config", p.configFile});
  if (!p.outputFile.empty()) a.insert(a.end(), {"-o", p.outputFile});
  if (!p.seed.empty()) a.insert(a.end(), {"-s", p.seed});
  return a;
}

int runLegacy(const Args& args, std::ostream& out, std::ostream& err) {
  // A word with neither a system flag nor a mode letter beside it is a sub-command mistyped, not the
  // input file of the positional form.
  const bool positional = std::any_of(args.begin(), args.end(), [](const std::string& a) {
    return a == "-p" || a == "-c" || a == "-g" || a == "-r" || parseSystemFlag(a);
  });
  // Only a plain first word is refused here; an empty command line goes on and ends at the missing
  // system flag.
  if (!positional && !args.empty() && !args[0].empty() && args[0][0] != '-') {
    err << "error: unknown command " << Quote(args[0]) << "\n";
    printUsage(err);
    return ExitInvalid;
  }
  parsedLegacyArgs p;
  try {
    p = parseLegacyArgs(args);
  } catch (const Error& e) {
    err << "error: " << e.Message() << "\n";
    printUsage(err);
    return ExitInvalid;
  }
  // -r alone prints the version and stops; beside a mode letter the version comes first and the
  // mode still runs.
  if (p.showVersion) {
    int code = runVersion({}, out, err);
    if (p.mode.empty()) return code;
    out << "\n";
  }
  if (p.system.empty()) {
    err << "error: system flag required (e.g. --dutch, --burstein)\n";
    printUsage(err);
    return ExitInvalid;
  }
  if (p.mode == "pair") return runPair(buildPairArgs(p), out, err);
  if (p.mode == "check") return runCheck(buildCheckArgs(p), out, err);
  if (p.mode == "generate") return runGenerate(buildGenerateArgs(p), out, err);
  err << "error: mode flag required (-p, -c, or -g)\n";
  printUsage(err);
  return ExitInvalid;
}

}  // namespace matchloom::cmd
