#pragma once
// The command line of matchloom: dispatch to the sub-commands and the conventions they share (system
// flags, flag separation, input opening, exit codes).
#include <fstream>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "context.h"
#include "flags.h"
#include "output_file.h"
#include "tournament.h"
#include "trf/document.h"

namespace matchloom::cmd {

using Args = std::vector<std::string>;
// A sub-command: the arguments after its name, standard output, standard error -> exit code.
using Handler = std::function<int(const Args&, std::ostream&, std::ostream&)>;

enum ExitCode : int {
  ExitOK = 0,
  ExitNoPairing = 1,
  ExitOutput = 2,
  ExitInvalid = 3,
  ExitFileAccess = 5,
};

inline constexpr std::string_view version = "0.6.0";

// run: the full argument list (program name first) -> exit code.
int run(const Args& args, std::ostream& out, std::ostream& err);
void printUsage(std::ostream& out);

const std::map<std::string, Handler, std::less<>>& subcommands();
// System flag -> pairing system, one flag per system ("--dutch", ..., "--double-swiss", ...).
const std::map<std::string, PairingSystem, std::less<>>& systemFlags();
// The flag of a canonical system ("--double-swiss" for doubleswiss).
std::string flagOfSystem(const PairingSystem& system);
const std::map<std::string, trf::ValidationProfile, std::less<>>& profileMap();

// The root cancellation context: cancelled on an interrupt once main has installed it.
void setRootContext(Context ctx);
Context rootContext();

// "--" followed by a name ParsePairingSystem accepts.
std::optional<PairingSystem> parseSystemFlag(std::string_view arg);

// The system flags removed from `args` (a later one wins, with a warning on `err`).
struct SystemExtraction {
  std::optional<PairingSystem> system;
  Args rest;
};
SystemExtraction extractSystemFlag(const Args& args, std::ostream& err);

// The line "error: system flag required (e.g. --dutch)" for the arguments left without a system flag;
// an argument of two dashes that `flags` does not define is named, as the system flag meant.
void reportMissingSystem(const Args& rest, const FlagSet& flags, std::ostream& err);

// Flag arguments (with the values of valued flags) and positional arguments, in input order.
struct Separated {
  Args flags;
  Args positional;
};
Separated separateFlags(const Args& args, const std::set<std::string, std::less<>>& valued);

// Whether any argument is exactly "--help" or "-h".
bool wantsHelp(const Args& args);

// An opened input: a file, or the standard input for "-" (never closed here).
class Input {
 public:
  std::istream& stream() { return *stream_; }

 private:
  friend Input openInput(const std::string& name);
  std::unique_ptr<std::istream> owned_;
  std::istream* stream_ = nullptr;
};
// Throws Error: "no input file specified" for the empty name, else the system's error naming the file.
Input openInput(const std::string& name);

// An output: the file named by "-o", or the standard output for the empty name. The file is replaced
// whole when it is closed, and left as it was after a failure.
class Output {
 public:
  Output() = default;
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // False after "error: cannot create NAME: REASON" on `err`.
  bool open(const std::string& name, std::ostream& out, std::ostream& err);
  std::ostream& stream() { return *stream_; }
  // Drops what was written after a failed write, without a message.
  void abandon();
  // Puts the file in place; false after "error: closing NAME: REASON" on `err`.
  bool close(std::ostream& err);

 private:
  std::string name_;
  std::optional<OutputFile> file_;
  std::ostream* stream_ = nullptr;
};

// False after "error: ..." on `err` when the output names the input file itself (the same file on the
// same device, whatever the path): the tournament (or `kept`, what the input holds) would be replaced by
// the output.
bool outputSparesInput(const std::string& input, const std::string& output, std::ostream& err,
                       std::string_view kept = "tournament");

// "warning: ignoring unexpected argument %q" for each positional argument after the first.
void warnExtraArguments(const Args& positional, std::ostream& err);

// Opens the input, reads and parses it, writing the sub-command's messages; nothing on failure, with
// `code` set to the exit code to return.
std::optional<trf::Document> readInput(const std::string& name, std::ostream& err, int& code);

}  // namespace matchloom::cmd
