/*
 * Turns the argument list into a call of one handler: help and version are answered first, then
 * the first word is looked up in the command table, and anything else goes to the legacy mode. The
 * handlers share the helpers below, which split the arguments, open and parse the input and guard
 * and write the output. Failures come back as a message on the error stream with a false or empty
 * result, except that openInput throws and readInput turns that into a message and an exit code.
 * The root context is the only state that changes between calls.
 */
#include "cli.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include <fmt/format.h>

#include "commands.h"
#include "errors.h"
#include "trf/text/reader.h"

namespace matchloom::cmd {

namespace {

// A function-local static is built on first use, so static initialisers elsewhere can call this in
// any order.
Context& rootSlot() {
  static Context ctx;
  return ctx;
}

}  // namespace

void setRootContext(Context ctx) { rootSlot() = std::move(ctx); }
Context rootContext() { return rootSlot(); }

void printUsage(std::ostream& out) {
  out << R"(Usage: matchloom <command> [options]

Pairing commands:
  pair         Generate pairings for the next round
  check        Verify last round's pairings by re-pairing

Tournament tools:
  standings    Compute and display tournament standings
  validate     Validate a TRF16 tournament file
  convert      Convert between TRF formats
  generate     Generate a random tournament (RTG)

Info:
  version      Show version and supported systems
  tiebreakers  List available tiebreaker algorithms
  help         Show this help

Pairing systems:
  --dutch, --burstein, --dubov, --lim,
  --double-swiss, --team, --keizer, --roundrobin

Legacy mode (positional arguments):
  matchloom SYSTEM input-file -p [output-file]
  matchloom SYSTEM input-file -c
  matchloom SYSTEM -g [config-file] -o output-file [-s seed]

Use "matchloom <command> --help" for detailed help on any command.
)";
}

const std::map<std::string, Handler, std::less<>>& subcommands() {
  static const std::map<std::string, Handler, std::less<>> table = {
      {"pair", runPair},
      {"check", runCheck},
      {"generate", runGenerate},
      {"version", runVersion},
      {"tiebreakers", runTiebreakers},
      {"validate", runValidate},
      {"standings", runStandings},
      {"convert", runConvert},
  };
  return table;
}

const std::map<std::string, PairingSystem, std::less<>>& systemFlags() {
  static const std::map<std::string, PairingSystem, std::less<>> table = {
      {"--dutch", PairingDutch},   {"--burstein", PairingBurstein},        {"--dubov", PairingDubov},
      {"--lim", PairingLim},       {"--double-swiss", PairingDoubleSwiss}, {"--team", PairingTeam},
      {"--keizer", PairingKeizer}, {"--roundrobin", PairingRoundRobin},
  };
  return table;
}

// The table is keyed by flag, so this searches it by value. The fallback only prefixes the dashes:
// for doubleswiss it would give "--doubleswiss", where the table gives "--double-swiss".
std::string flagOfSystem(const PairingSystem& system) {
  for (const auto& [flag, s] : systemFlags()) {
    if (s == system) return flag;
  }
  return "--" + system;
}

const std::map<std::string, trf::ValidationProfile, std::less<>>& profileMap() {
  static const std::map<std::string, trf::ValidationProfile, std::less<>> table = {
      {"minimal", trf::ProfileMinimal}, {"standard", trf::ProfileStandard}, {"strict", trf::ProfileStrict}};
  return table;
}

int run(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 2) {
    printUsage(err);
    return ExitInvalid;
  }
  const std::string& first = args[1];
  Args rest(args.begin() + 2, args.end());
  if (first == "--help" || first == "-h" || first == "help") {
    printUsage(out);
    return ExitOK;
  }
  // "-r" asks for the version only when it stands alone; with more arguments it falls through to
  // the legacy mode.
  if (first == "--version" || (first == "-r" && rest.empty())) return runVersion({}, out, err);
  if (auto it = subcommands().find(first); it != subcommands().end()) return it->second(rest, out, err);
  // The legacy mode has no command word, so its list starts at the first argument: "matchloom
  // --dutch in.trf -p" passes on all three.
  return runLegacy(Args(args.begin() + 1, args.end()), out, err);
}

std::optional<PairingSystem> parseSystemFlag(std::string_view arg) {
  if (arg.size() < 2 || arg.substr(0, 2) != "--") return std::nullopt;
  try {
    // An unknown name is reported by a throw, turned here into an empty result so that
    // extractSystemFlag can keep ordinary flags in the rest.
    return ParsePairingSystem(arg.substr(2));
  } catch (const Error&) {
    return std::nullopt;
  }
}

SystemExtraction extractSystemFlag(const Args& args, std::ostream& err) {
  SystemExtraction x;
  for (const auto& a : args) {
    if (auto system = parseSystemFlag(a)) {
      if (x.system) err << "warning: multiple system flags, using " << a << "\n";
      x.system = system;
    } else {
      x.rest.push_back(a);
    }
  }
  return x;
}

void reportMissingSystem(const Args& rest, const FlagSet& flags, std::ostream& err) {
  err << "error: system flag required (e.g. --dutch)";
  for (const auto& a : rest) {
    if (a.size() < 3 || a.compare(0, 2, "--") != 0 || a[2] == '-') continue;
    std::string name = a.substr(2);
    // Cuts a value off before the lookup, so that "--json=true" is checked as "json". Only the
    // first undefined flag is named.
    if (auto eq = name.find('='); eq != std::string::npos) name.erase(eq);
    if (flags.Defined(name)) continue;
    err << ": " << a << " is no pairing system (use --dutch, --burstein, --dubov, --lim, --double-swiss, "
        << "--team, --keizer or --roundrobin)";
    break;
  }
  err << "\n";
}

Separated separateFlags(const Args& args, const std::set<std::string, std::less<>>& valued) {
  Separated s;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const auto& a = args[i];
    // A bare "--" is dropped and ends the flags: what follows is positional even with a leading
    // dash.
    if (a == "--") {
      s.positional.insert(s.positional.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    // The length test leaves a lone "-", the standard input, among the positional arguments.
    if (a.size() >= 2 && a[0] == '-') {
      s.flags.push_back(a);
      // A valued flag takes the next argument whatever it looks like: with "-s" valued, {"-s",
      // "42", "in.trf"} gives flags {"-s", "42"} and positional {"in.trf"}. As the last argument
      // it goes on without a value.
      if (valued.count(a) && i + 1 < args.size()) s.flags.push_back(args[++i]);
    } else {
      s.positional.push_back(a);
    }
  }
  return s;
}

bool wantsHelp(const Args& args) {
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

Input openInput(const std::string& name) {
  if (name.empty()) throw Error("no input file specified");
  Input in;
  if (name == "-") {
    in.stream_ = &std::cin;
    return in;
  }
  struct stat st {};
  // Opening a directory for reading can succeed and fail only at the first read, so it is refused
  // here. A failed stat is left for the open below to report.
  if (::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    throw Error(fmt::format("open {}: is a directory", name));
  auto file = std::make_unique<std::ifstream>(name, std::ios::binary);
  if (!file->is_open()) {
    // errno must be read before another library call can change it.
    std::string reason = std::strerror(errno);
    if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    throw Error(fmt::format("open {}: {}", name, reason));
  }
  // The pointer is taken before the move empties `file`; it stays valid when the Input is moved,
  // as the stream itself stays on the heap.
  in.stream_ = file.get();
  in.owned_ = std::move(file);
  return in;
}

bool Output::open(const std::string& name, std::ostream& out, std::ostream& err) {
  name_ = name;
  // Standard output is the default; with an empty name `file_` stays empty, and close has nothing
  // to commit.
  stream_ = &out;
  if (name.empty()) return true;
  file_.emplace(name);
  try {
    file_->Open();
  } catch (const Error& e) {
    file_.reset();
    err << "error: cannot create " << name << ": " << e.Message() << "\n";
    return false;
  }
  stream_ = &file_->Stream();
  return true;
}

// The stream handed out belongs to the dropped file, so nothing may be written through it
// afterwards. A later close finds no file and returns true.
void Output::abandon() { file_.reset(); }

bool Output::close(std::ostream& err) {
  if (!file_) return true;
  try {
    file_->Commit();
  } catch (const Error& e) {
    file_.reset();
    err << "error: closing " << name_ << ": " << e.Message() << "\n";
    return false;
  }
  file_.reset();
  return true;
}

bool outputSparesInput(const std::string& input, const std::string& output, std::ostream& err,
                       std::string_view kept) {
  if (output.empty() || input.empty()) return true;
  struct stat in {};
  struct stat out {};
  // Standard input may be redirected from a file, so its descriptor is examined: "- -o t.trf <
  // t.trf" is caught too.
  const int read = input == "-" ? ::fstat(STDIN_FILENO, &in) : ::stat(input.c_str(), &in);
  // An output that does not exist yet cannot be the input; an unreadable input is left for its
  // opening to report.
  if (read != 0 || ::stat(output.c_str(), &out) != 0) return true;
  // Device and inode together identify a file through links and differing paths. Non-regular
  // files, such as a terminal used for both ends, are let through.
  if (in.st_dev != out.st_dev || in.st_ino != out.st_ino || !S_ISREG(out.st_mode)) return true;
  err << "error: the output file " << output << " is the input file: writing it would replace the " << kept
      << "\n";
  return false;
}

void warnExtraArguments(const Args& positional, std::ostream& err) {
  for (std::size_t i = 1; i < positional.size(); ++i)
    err << "warning: ignoring unexpected argument " << Quote(positional[i]) << "\n";
}

std::optional<trf::Document> readInput(const std::string& name, std::ostream& err, int& code) {
  std::optional<Input> in;
  try {
    in = openInput(name);
  } catch (const Error& e) {
    err << "error: " << e.Message() << "\n";
    // A missing name is a usage error (3), a name that cannot be opened an access error (5).
    code = name.empty() ? ExitInvalid : ExitFileAccess;
    return std::nullopt;
  }
  try {
    return trf::Read(in->stream());
  } catch (const Error& e) {
    err << "error: cannot parse TRF: " << e.Message() << "\n";
    code = ExitInvalid;
    return std::nullopt;
  }
}

}  // namespace matchloom::cmd
